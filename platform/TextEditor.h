// Opening a text file in the desktop's text editor without waiting for it: $VISUAL, else
// $EDITOR in a terminal emulator, else xdg-open.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ravlo::platform {

// What decides the editor; currentEditorEnvironment() reads it from the process.
struct EditorEnvironment {
  std::string visual;    // $VISUAL: a command line, run as the shell would
  std::string editor;    // $EDITOR: a command line, run in a terminal emulator
  std::string terminal;  // $TERMINAL: the preferred terminal emulator
  // Whether a program (a path, or a name looked up on $PATH) can be run.
  std::function<bool(const std::string& program)> canRun;
};

EditorEnvironment currentEditorEnvironment();

// The command (argv) that opens `path`, or an empty list when no editor is at hand.
// Commands taken from the environment run through /bin/sh with the path as "$1", so the path
// is never parsed by the shell.
std::vector<std::string> textEditorCommand(const std::string& path, const EditorEnvironment& env);

// True when `program` holds a '/' and is executable, or is an executable on $PATH.
bool programOnPath(const std::string& program);

// Starts the editor on `path` in its own session and returns at once. False when no editor is
// at hand or it could not be started.
bool openInTextEditor(const std::string& path);

}  // namespace ravlo::platform
