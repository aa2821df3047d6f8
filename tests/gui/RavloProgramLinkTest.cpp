// The built desktop program itself, started offscreen as a user starts it, with the test drawing
// program placed as ../DRAW/Penlow: the driver plugin answers the first-crossword wizard (Model 1,
// one crossword) and then chooses "Make a basic crossword"; the drawing program is started once
// and gets both crosswords' paths, each followed by an activation.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/InstallContract.h"
#include "platform/Registry.h"
#include "support/FakePenlowRun.h"
#include "support/Files.h"

using namespace ravlo;
using namespace ravlo::test;
namespace fs = std::filesystem;

class RavloProgramLinkTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void buildsHandOverToTheStartedDrawingProgram() {
#if !defined(RAVLO_PROGRAM) || !defined(RAVLO_DRIVER_PLUGINS)
    QSKIP("the desktop program or its driver plugin is not built");
#else
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const fs::path root = scratch.path().toStdString();
    const fs::path run = root / "run";
    const fs::path start = root / "Ravlo";
    const fs::path store = root / "Store";
    for (const fs::path& dir : {run, start, store, root / "home"}) fs::create_directories(dir);
    fs::permissions(run, fs::perms::owner_all);

    // A start directory as an installation leaves it, over the bundled data.
    const fs::path data = RAVLO_BUILD_DATA;
    for (const char* name : {"model1.skb", "model1.ktd", "model1.vej", "Wizard.par", "Default.par", "dict"})
      fs::create_directory_symlink(data / name, start / name);
    const std::string registryPath = (root / "registry.ini").string();
    {
      platform::Registry registry(registryPath);
      namespace rk = contract::regkey;
      using platform::RegRoot;
      QCOMPARE(registry.setString(RegRoot::ClassesRoot, rk::Gemmested, "", store.string()), 0);
      QCOMPARE(registry.setString(RegRoot::ClassesRoot, rk::Dictionary, "", (data / "dict").string()), 0);
      QCOMPARE(registry.setString(RegRoot::ClassesRoot, rk::ModelOgVej, "", start.string()), 0);
      QCOMPARE(registry.setString(RegRoot::ClassesRoot, rk::Skabelon, "", start.string()), 0);
    }

    // The program's own shared block: the one the drawing program of a desktop session reads.
    const std::string log = (root / "penlow.log").string();
    installPenlow(root, penlowArguments(run.string(), "FraRavloMappingId", log));
    const fs::path edited = root / "edited.txt";
    const fs::path editor = root / "editor.sh";
    writeFile(editor.string(), "#!/bin/sh\necho \"$1\" >> '" + edited.string() + "'\n");
    fs::permissions(editor, fs::perms::owner_all);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("RAVLO_DATA_DIR"));
    const auto set = [&](const char* name, const fs::path& value) {
      env.insert(QString::fromLatin1(name), QString::fromStdString(value.string()));
    };
    set("HOME", root / "home");
    set("XDG_CONFIG_HOME", root / "home" / ".config");
    set("XDG_DATA_HOME", root / "home" / ".local" / "share");
    set("XDG_RUNTIME_DIR", run);
    set("RAVLO_REGISTRY", registryPath);
    set("VISUAL", editor);
    set("QT_PLUGIN_PATH", RAVLO_DRIVER_PLUGINS);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString drive = QString::fromStdString((root / "drive.log").string());

    QProcess ravlo;
    ravlo.setProcessEnvironment(env);
    ravlo.setWorkingDirectory(QString::fromStdString(start.string()));
    ravlo.setProcessChannelMode(QProcess::MergedChannels);
    ravlo.start(QStringLiteral(RAVLO_PROGRAM), {QStringLiteral("-plugin"), "ravlodriver:" + drive});
    const bool finished = ravlo.waitForFinished(240000);
    if (!finished) ravlo.kill();
    const PenlowLog seen = readPenlowLog(log);
    for (const int pid : seen.starts) stopProcess(pid);
    const QByteArray output = ravlo.readAll();
    const QString driven = QString::fromStdString(readFile(drive.toStdString()));
    QVERIFY2(finished && ravlo.exitStatus() == QProcess::NormalExit && ravlo.exitCode() == 0,
             output.constData());
    QVERIFY2(driven.contains(QStringLiteral("\nended\n")) && !driven.contains(QStringLiteral("message ")),
             qPrintable(driven));

    // The wizard's crossword and then the one of "Make a basic crossword", each in the block with
    // the path message and followed by the come-to-front message.
    QCOMPARE(seen.starts.size(), size_t(1));
    QCOMPARE(seen.wParams(), (std::vector<std::int64_t>{1, 2, 1, 2}));
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(store)) written.push_back(e.path().string());
    std::sort(written.begin(), written.end());
    QCOMPARE(written.size(), size_t(2));
    std::vector<std::string> handed = {seen.messages[0].block, seen.messages[2].block};
    std::sort(handed.begin(), handed.end());
    QCOMPARE(handed, written);
    QVERIFY2(!fs::exists(edited), "a hand-over fell back to the text editor");
#endif
  }
};

QTEST_MAIN(RavloProgramLinkTest)
#include "RavloProgramLinkTest.moc"
