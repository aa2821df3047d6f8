// Tests of the INI reader and writer used for the settings file and templates.
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/CaseName.h"
#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// Each line covers one reading rule: a comment line, blank lines, blanks around key and value, a
// value in double quotes and one in single quotes, a key commented out, a line with no '=', a key
// given twice, and a second section whose name differs from the first only in case.
const char* const kSettings =
    "; written by hand\n"
    "[Recent File List]\n"
    "File1=/home/u/a.skb\n"
    "\n"
    "[Opsat]\n"
    "  gemmested =  /home/u/Store  \n"
    "Dictionary=\"/home/u/My Dic\"\n"
    "; Parametre=/nowhere\n"
    "odd line without equals\n"
    "ModelOgVej='/home/u/Walk'\n"
    "ModelOgVej=/second/is/ignored\n"
    "\n"
    "[opsat]\n"
    "Skabelon=/ignored/second/section\n";

// Section and key names match in any case. Values come back trimmed and unquoted, so "\"/home/u/My
// Dic\"" reads as "/home/u/My Dic". Of two equal keys the first wins, and only the first section
// of a name is read.
TEST(IniDocument, ReadsAsThePrivateProfileFunctionsDid) {
  const IniDocument doc(kSettings);
  EXPECT_EQ(doc.get("OPSAT", "Gemmested"), "/home/u/Store");
  EXPECT_EQ(doc.get("Opsat", "dictionary"), "/home/u/My Dic");
  EXPECT_EQ(doc.get("Opsat", "ModelOgVej"), "/home/u/Walk");
  EXPECT_EQ(doc.get("Opsat", "Parametre"), std::nullopt);  // commented out
  EXPECT_EQ(doc.get("Opsat", "Skabelon"), std::nullopt);   // only in the second [opsat]
  EXPECT_EQ(doc.get("Opsat", "odd line without equals"), std::nullopt);
  EXPECT_EQ(doc.get("Recent File List", "File1"), "/home/u/a.skb");
  EXPECT_EQ(doc.get("Nothing", "File1"), std::nullopt);
  // entries lists the first [Opsat] section only: three pairs, the second ModelOgVej and the lines
  // that are not keys left out. Keys keep their spelling from the file and values read as get
  // reads them.
  const auto entries = doc.entries("opsat");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"gemmested", "/home/u/Store"}));
  EXPECT_EQ(entries[2].second, "/home/u/Walk");
}

// set keeps every other byte of the text as it was. An existing key's line is rewritten as
// key=value with the spelling found in the file ("gemmested", not "GEMMESTED") and without its
// padding. A new key goes after the section's last key, before its blank line, and the
// commented-out Parametre stays as it is. A missing section is added at the end.
TEST(IniDocument, WritingAKeyKeepsEveryOtherLine) {
  IniDocument doc(kSettings);
  ASSERT_TRUE(doc.set("opsat", "GEMMESTED", "/media/store"));
  ASSERT_TRUE(doc.set("Opsat", "Parametre", "/home/u/Walk"));
  ASSERT_TRUE(doc.set("Skabelon", "Sprog", "10"));
  EXPECT_EQ(doc.text(),
            "; written by hand\n"
            "[Recent File List]\n"
            "File1=/home/u/a.skb\n"
            "\n"
            "[Opsat]\n"
            "gemmested=/media/store\n"
            "Dictionary=\"/home/u/My Dic\"\n"
            "; Parametre=/nowhere\n"
            "odd line without equals\n"
            "ModelOgVej='/home/u/Walk'\n"
            "ModelOgVej=/second/is/ignored\n"
            "Parametre=/home/u/Walk\n"
            "\n"
            "[opsat]\n"
            "Skabelon=/ignored/second/section\n"
            "[Skabelon]\n"
            "Sprog=10\n");
}

// A document that ends its lines with CR LF gets CR LF on the added line too, and the CR is not
// part of the value: "v \r" reads as "v".
TEST(IniDocument, KeepsCrLfLineEnds) {
  IniDocument doc("[Skabelon]\r\nModel=a.ktd\r\n");
  ASSERT_TRUE(doc.set("Skabelon", "Vej", "a.vej"));
  EXPECT_EQ(doc.text(), "[Skabelon]\r\nModel=a.ktd\r\nVej=a.vej\r\n");
  EXPECT_EQ(IniDocument("[S]\r\nK=v \r\n").get("S", "K"), "v");
}

class IniValueRoundTrip : public ::testing::TestWithParam<std::string> {};

// Whatever form set writes a value in, reading the text again gives back the same string. This
// holds for values the reader would otherwise trim or unquote (blanks, tabs, quotes), for '=', ';'
// and '[' inside values, and for backslashes and raw bytes.
TEST_P(IniValueRoundTrip, ValuesReadBackAsWritten) {
  IniDocument doc("[Opsat]\nGemmested=old\n");
  ASSERT_TRUE(doc.set("Opsat", "Gemmested", GetParam()));
  EXPECT_EQ(IniDocument(doc.text()).get("Opsat", "Gemmested"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, IniValueRoundTrip,
                         ::testing::Values("", "/home/u/Store", " leading blank", "trailing\t",
                                           "\"quoted\"", "'single'", "\"", "a=b=c", "; not a comment",
                                           "[not a section]", "C:\\Tavrik\\Store",
                                           "\xe6\xf8\xe5 Lager"),
                         [](const auto& info) { return test::spelledCaseName(info.param); });

// Each refused call returns false and changes nothing. A line feed or CR in the value would read
// back as more lines (here a new [Opsat] section and key), and '=', ']', a leading ';' or an empty
// name would read back as something else.
TEST(IniDocument, RefusesWhatCouldNotBeReadBack) {
  IniDocument doc("[Opsat]\nGemmested=/a\n");
  const std::string before = doc.text();
  EXPECT_FALSE(doc.set("Opsat", "Gemmested", "/a\n[Opsat]\nGemmested=/evil"));
  EXPECT_FALSE(doc.set("Opsat", "Gemmested", "/a\r"));
  EXPECT_FALSE(doc.set("Opsat", "Key=x", "v"));
  EXPECT_FALSE(doc.set("Op]sat", "Key", "v"));
  EXPECT_FALSE(doc.set("Opsat", "", "v"));
  EXPECT_FALSE(doc.set("Opsat", ";Key", "v"));
  EXPECT_FALSE(doc.set("", "Key", "v"));
  EXPECT_EQ(doc.text(), before);
}

// Names match in any case. Only the matching line goes, and a second call returns false because
// the key is no longer there.
TEST(IniDocument, RemovesOneKey) {
  IniDocument doc("[R]\nFile1=a\nFile2=b\n");
  EXPECT_TRUE(doc.remove("r", "file1"));
  EXPECT_FALSE(doc.remove("r", "file1"));
  EXPECT_EQ(doc.text(), "[R]\nFile2=b\n");
}

struct DamagedIni {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

// Keeps every byte of a literal, embedded NUL bytes included, by taking its length from the array
// size minus the final NUL; a plain const char* would end the string at the first NUL.
template <size_t N>
std::string bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

class DamagedIniText : public ::testing::TestWithParam<DamagedIni> {};

// After a set into a new section, the damaged text must come back byte for byte, followed by the
// added section.
TEST_P(DamagedIniText, ReadsWhatItCanAndWritesBackTheRest) {
  const DamagedIni& c = GetParam();
  IniDocument doc(c.text);
  EXPECT_EQ(doc.get(c.section, c.key), c.expected);
  ASSERT_TRUE(doc.set("Added", "K", "v"));
  std::string kept = c.text;
  // For example "[Opsat]\nGemmested=/s" gets a line feed before "[Added]". Empty text gets
  // nothing, so the whole result is "[Added]\nK=v\n".
  if (!kept.empty() && kept.back() != '\n') kept += '\n';
  EXPECT_EQ(doc.text(), kept + "[Added]\nK=v\n");
}

// Keys above the first header belong to no section, a byte order mark before the first header
// still lets the section be read, and a line of binary bytes is skipped without hiding the keys
// below it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedIniText,
    ::testing::Values(
        DamagedIni{"Empty", "", "Opsat", "Gemmested", std::nullopt},
        DamagedIni{"NoFinalLineBreak", "[Opsat]\nGemmested=/s", "Opsat", "Gemmested", "/s"},
        // A header cut short still starts its own section, so its keys never land in the
        // section above it.
        DamagedIni{"CutHeader", "[Opsat]\nGemmested=/s\n[Skab\nGemmested=/t\n", "Opsat",
                   "Gemmested", "/s"},
        DamagedIni{"CutHeaderKeysBelongToIt", "[Opsat]\n[Skab\nModel=m\n", "Skab", "Model", "m"},
        DamagedIni{"ByteOrderMark", "\xEF\xBB\xBF[Skabelon]\nModel=m.ktd\n", "Skabelon", "Model",
                   "m.ktd"},
        DamagedIni{"KeysBeforeAnySection", "Model=x\n[Skabelon]\n", "Skabelon", "Model",
                   std::nullopt},
        DamagedIni{"BinaryGarbage", bytes("\0\xff\n[Skabelon]\n\x01=\x02\nSprog=9\n"),
                   "Skabelon", "Sprog", "9"}),
    [](const auto& info) { return info.param.name; });

class IniFileTest : public ::testing::Test {
protected:
  ScratchDir dir;
  std::string path = dir.file("Q5US.ini");
};

// A read of a missing file returns the default and creates nothing. The first write creates the
// file holding just the one section and key.
TEST_F(IniFileTest, WriteCreatesTheFileAndReadsFollowIt) {
  IniFile ini(path);
  EXPECT_EQ(ini.readString("Opsat", "Gemmested", "/default", 511), "/default");
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(ini.write("Opsat", "Gemmested", "/home/u/Store"));
  EXPECT_EQ(readFile(path), "[Opsat]\nGemmested=/home/u/Store\n");
  // Another writer (the installer) appends; the next read sees it.
  writeFile(path, readFile(path) + "\nSkabelon=/home/u/Tavrik/Ravlo/Skabelon\n");
  // Each read goes back to the file, so the appended key is seen. A blank line does not end a
  // section, so the key is still in [Opsat].
  EXPECT_EQ(ini.readString("Opsat", "Skabelon", "", 511), "/home/u/Tavrik/Ravlo/Skabelon");
  // The write left exactly one entry in the folder, the settings file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// readString keeps at most as many characters as its last argument, and this applies to the
// default too: "PuslFlad.ktd" cut to 4 is "Pusl".
TEST_F(IniFileTest, ReadStringCutsToTheBufferAndReadIntTakesTheLeadingNumber) {
  writeFile(path, "[Skabelon]\nDestDir=" + std::string(300, 'd') +
                      "\nSprog=9 (Spanish)\nBad=x\nNeg=-3\nHuge=99999999999\n");
  IniFile ini(path);
  EXPECT_EQ(ini.readString("Skabelon", "DestDir", "", 127), std::string(127, 'd'));
  EXPECT_EQ(ini.readString("Skabelon", "Missing", "PuslFlad.ktd", 4), "Pusl");
  // readInt takes the number at the start of the value ("9 (Spanish)" gives 9). A value with no
  // digits gives 0, not the default, and a number too large for an int gives INT_MAX. Only a
  // missing key gives the default.
  EXPECT_EQ(ini.readInt("Skabelon", "Sprog", 10), 9);
  EXPECT_EQ(ini.readInt("Skabelon", "Bad", 10), 0);
  EXPECT_EQ(ini.readInt("Skabelon", "Neg", 10), -3);
  EXPECT_EQ(ini.readInt("Skabelon", "Huge", 10), INT_MAX);
  EXPECT_EQ(ini.readInt("Skabelon", "Missing", 10), 10);
}

// The 17 MiB file holds the key on its second line, yet read finds nothing. The write is refused
// and the file keeps its size.
TEST_F(IniFileTest, FileThatCannotBeReadIsNeverWrittenOver) {
  const std::string big = "[Opsat]\nGemmested=/a\n" + std::string(17 * 1024 * 1024, ';');
  writeFile(path, big);
  IniFile ini(path);
  EXPECT_EQ(ini.read("Opsat", "Gemmested"), std::nullopt);
  EXPECT_FALSE(ini.write("Opsat", "Gemmested", "/b"));
  EXPECT_EQ(fs::file_size(path), big.size());

  // A path that names a folder cannot be written, and the folder is left in place.
  IniFile directory(dir.str());
  EXPECT_FALSE(directory.write("Opsat", "Gemmested", "/b"));
  EXPECT_TRUE(fs::is_directory(dir.path()));

  // Folders missing from the path are not created, so the write fails.
  IniFile nowhere(dir.file("missing/dir/Q5US.ini"));
  EXPECT_FALSE(nowhere.write("Opsat", "Gemmested", "/b"));
}

// IniSection reads and writes one section of one file. Its keys match in any case and cannot be
// seen under another section name.
TEST_F(IniFileTest, SectionObjectReadsAndWritesItsOwnSection) {
  IniSection opsat(path, "Opsat");
  EXPECT_TRUE(opsat.write("Gemmested", "/s"));
  EXPECT_EQ(opsat.readString("gemmested", "", 511), "/s");
  EXPECT_EQ(opsat.readInt("Sprog", 10), 10);
  EXPECT_EQ(IniFile(path).read("Skabelon", "Gemmested"), std::nullopt);
}

}  // namespace
}  // namespace ravlo::platform
