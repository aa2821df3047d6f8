// The receiving end of the drawing-program link in the main window: it answers the presence
// query and the message this program only ever sends, whichever program sends them.
#pragma once

#include <string>

#include "ground/UiPort.h"
#include "platform/LocalMessages.h"

namespace ravlo {

class LinkListener {
public:
  // socketDirectory "" = the desktop session's (platform::localMessageDirectory).
  explicit LinkListener(UiPort& ui, std::string socketDirectory = {});

  // Listens as this program's main window (class "OWL_Window", title "Ravlo"). While another
  // instance holds that name, this one listens as "Ravlo <process id>" so that both answer.
  // False when no socket can be made; the link then still sends.
  bool open();
  void close() { m_listener.close(); }
  bool isListening() const { return m_listener.isListening(); }
  // The descriptor an event loop watches for readability; -1 when not listening.
  int fd() const { return m_listener.fd(); }
  // The title listened under ("" when not listening).
  const std::string& title() const { return m_title; }

  // Answers every message waiting now and returns how many there were. Each is answered before
  // its message box shows, so the sender is not held while the box waits for the user. A call
  // from inside one of those boxes (a nested event loop) returns 0 at once.
  int handlePending();

private:
  UiPort& m_ui;
  std::string m_directory;
  std::string m_title;
  platform::LocalListener m_listener;
  bool m_handling = false;
};

}  // namespace ravlo
