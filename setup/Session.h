// A run of the installer on this machine: the wizard's environment over the real file system,
// registry store and desktop, and the click script of an unattended run.
#pragma once

#include <QObject>
#include <QStringList>

#include "setup/Wizard.h"

namespace ravlo::setup {

// The environment of a real run: the medium is the folder of the running program, the fonts
// folder comes from the store's "Fonts" value (else the desktop's), fc-cache runs after new
// fonts, prerequisites start as programs.
WizardEnvironment systemEnvironment(int language, UiPort& ui, platform::Registry& registry,
                                    FileOps& files);

// Clicks through the wizard as a script says, one item each time a window has settled:
// an object name of a button is clicked on the window now shown; "grab:FILE" saves a picture of
// that window as PNG. The copying page settles once its installation is done and takes only
// "grab:" items. The run ends with code 3 when the script runs out or a button is not found
// before the wizard has terminated.
class ScriptRunner : public QObject {
  Q_OBJECT
public:
  ScriptRunner(Wizard& wizard, const QStringList& items, QObject* parent = nullptr);
  bool failed() const { return m_failed; }
  const QString& failure() const { return m_failure; }

signals:
  void scriptFailed(const QString& why);

private:
  void step(QWidget* window);

  Wizard& m_wizard;
  QStringList m_items;
  bool m_failed = false;
  QString m_failure;
};

}  // namespace ravlo::setup
