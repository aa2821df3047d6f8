// Tests of the registry stand-in: values, key rules, the store file and its damage.
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// Short aliases for the two roots these tests use.
constexpr RegRoot HKCR = RegRoot::ClassesRoot;
constexpr RegRoot HKLM = RegRoot::LocalMachine;

// Builds a string value with the given name and text. The number field keeps its default, so
// EXPECT_EQ against a read value compares name, type and text.
RegValue str(std::string name, std::string text) {
  RegValue v;
  v.name = std::move(name);
  v.type = kRegSz;
  v.text = std::move(text);
  return v;
}

// Builds a dword value. The text field keeps its default, so comparisons see an empty text.
RegValue dword(std::string name, std::uint32_t n) {
  RegValue v;
  v.name = std::move(name);
  v.type = kRegDword;
  v.number = n;
  return v;
}

// Members are initialised in declaration order, so dir exists before storePath is taken from it,
// and reg is built from that path. The cfg/tavrik folders do not exist at first, so the first
// write has to create them.
class RegistryTest : public ::testing::Test {
protected:
  ScratchDir dir;
  std::string storePath = dir.file("cfg/tavrik/registry.ini");
  Registry reg{storePath};

  // Reads one value and records a non-fatal failure naming the key and value if the read fails. In
  // that case the returned value is default-constructed.
  RegValue get(RegRoot root, std::string_view key, std::string_view name = "") {
    RegValue v;
    EXPECT_EQ(reg.getValue(root, key, name, v), winerr::Success) << key << " " << name;
    return v;
  }
  // Counts entries in the store's folder other than the lock file. After a completed write only
  // registry.ini itself should remain, giving 1.
  int filesInStoreDir() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::path(storePath).parent_path()))
      n += e.path().filename() != "registry.ini.lock";
    return n;
  }
};

TEST_F(RegistryTest, ValuesSurviveInTheStoreFile) {
  // Three writes under two roots, each naming keys whose parents were never created.
  ASSERT_EQ(reg.setString(HKCR, "Q5.Application\\Gemmested", "", "/home/u/Tavrik/Store"), 0);
  ASSERT_EQ(reg.setString(HKLM, "SOFTWARE\\Tavrik\\CDROM\\Install", "VersionDate", "2003-01-05"), 0);
  ASSERT_EQ(reg.setDword(HKLM, "SOFTWARE\\Tavrik\\Morvex\\Dictionary", "DictionaryNo", 4), 0);

  Registry again(storePath);  // a second program reading the same store
  RegValue v;
  // Lookup ignores case in both key and value names. The stored name keeps the spelling it was
  // written with, so the value comes back named "DictionaryNo".
  ASSERT_EQ(again.getValue(HKCR, "q5.application\\GEMMESTED", "", v), 0);
  EXPECT_EQ(v, str("", "/home/u/Tavrik/Store"));
  ASSERT_EQ(again.getValue(HKLM, "software\\tavrik\\morvex\\dictionary", "dictionaryno", v), 0);
  EXPECT_EQ(v, dword("DictionaryNo", 4));
  // Every ancestor of a written key gets its own header, even with no values. CLASSES_ROOT
  // sections come before LOCAL_MACHINE ones, the default value is written as @=, and a dword is
  // written as eight hex digits, so 4 becomes 00000004.
  EXPECT_EQ(readFile(storePath),
            "[HKEY_CLASSES_ROOT\\Q5.Application]\n"
            "[HKEY_CLASSES_ROOT\\Q5.Application\\Gemmested]\n"
            "@=\"/home/u/Tavrik/Store\"\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavrik]\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavrik\\CDROM]\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavrik\\CDROM\\Install]\n"
            "\"VersionDate\"=\"2003-01-05\"\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavrik\\Morvex]\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavrik\\Morvex\\Dictionary]\n"
            "\"DictionaryNo\"=dword:00000004\n");
  EXPECT_EQ(filesInStoreDir(), 1);  // no temporary file left behind
}

TEST_F(RegistryTest, KeyNamesKeepTheirFirstSpellingAndMatchInAnyCase) {
  ASSERT_EQ(reg.setString(HKCR, "Q5.Application\\DefaultIcon", "", "/opt/ravlo"), 0);
  // The differently cased path lands on the same key. Its value is replaced, but the key names
  // shown by subKeys keep the first spelling.
  ASSERT_EQ(reg.setString(HKCR, "q5.APPLICATION\\defaulticon", "", "/usr/bin/ravlo"), 0);
  EXPECT_EQ(reg.subKeys(HKCR, ""), std::vector<std::string>{"Q5.Application"});
  EXPECT_EQ(reg.subKeys(HKCR, "q5.application"), std::vector<std::string>{"DefaultIcon"});
  EXPECT_EQ(get(HKCR, "Q5.Application\\DefaultIcon").text, "/usr/bin/ravlo");
  EXPECT_EQ(reg.openKey(HKLM, "Q5.Application"), winerr::FileNotFound);  // roots are apart
  // Leading, doubled and trailing backslashes in a path are skipped, so this names
  // Q5.Application\DefaultIcon.
  EXPECT_EQ(reg.openKey(HKCR, "\\Q5.Application\\\\DefaultIcon\\"), 0);
}

TEST_F(RegistryTest, MissingKeysAndValuesGiveErrorTwo) {
  RegValue v;
  EXPECT_EQ(reg.openKey(HKCR, "q5.Application\\Gemmested"), winerr::FileNotFound);
  EXPECT_EQ(reg.getValue(HKCR, "q5.Application\\Gemmested", "", v), winerr::FileNotFound);
  RegKeyInfo info;
  EXPECT_EQ(reg.queryInfo(HKCR, "q5.Application", info), winerr::FileNotFound);
  // createKey also creates the missing parent. The new key has no default value until one is set,
  // so getValue still fails while enumValue reports NoMoreItems at index 0.
  ASSERT_EQ(reg.createKey(HKCR, "q5.Application\\Gemmested"), 0);
  EXPECT_EQ(reg.openKey(HKCR, "q5.Application"), 0);
  EXPECT_EQ(reg.getValue(HKCR, "q5.Application\\Gemmested", "", v), winerr::FileNotFound);
  EXPECT_EQ(reg.enumValue(HKCR, "q5.Application\\Gemmested", 0, v), winerr::NoMoreItems);
  // The final false tells the set not to create a missing key, so it fails and the key stays
  // absent.
  EXPECT_EQ(reg.setString(HKLM, "SOFTWARE\\Fonts", "Technical (TrueType)", "techncln.ttf", false),
            winerr::FileNotFound);
  EXPECT_EQ(reg.openKey(HKLM, "SOFTWARE\\Fonts"), winerr::FileNotFound);
  // The key exists but the value does not; that also gives FileNotFound.
  EXPECT_EQ(reg.deleteValue(HKCR, "q5.Application\\Gemmested", "x"), winerr::FileNotFound);
}

TEST_F(RegistryTest, DefaultValueIsListedFirstThenNamedValuesInCreationOrder) {
  const std::string key = "SOFTWARE\\Tavrik\\Morvex\\Language";
  ASSERT_EQ(reg.setDword(HKLM, key, "MainLanguage", 6), 0);
  ASSERT_EQ(reg.setString(HKLM, key, "HelpLanguage", "x"), 0);
  ASSERT_EQ(reg.setString(HKLM, key, "", "default"), 0);
  // A value name matching in another case takes the new type and data. It keeps its first spelling
  // and its place in the list, as the expected list shows.
  ASSERT_EQ(reg.setDword(HKLM, key, "helplanguage", 7), 0);  // replaces, keeps its place
  std::vector<RegValue> listed;
  RegValue v;
  // Enumerates from index 0 until the first non-zero result.
  for (int i = 0; reg.enumValue(HKLM, key, i, v) == 0; ++i) listed.push_back(v);
  EXPECT_EQ(listed, (std::vector<RegValue>{str("", "default"), dword("MainLanguage", 6),
                                           dword("HelpLanguage", 7)}));
  RegKeyInfo info;
  ASSERT_EQ(reg.queryInfo(HKLM, key, info), 0);
  EXPECT_EQ(info.values, 3);
  EXPECT_EQ(info.subKeys, 0);
  EXPECT_EQ(info.maxValueDataLength, 8u);  // "default" and its terminator
  // The counts cover direct children only: the key has one subkey below it and no values of its
  // own.
  ASSERT_EQ(reg.queryInfo(HKLM, "SOFTWARE\\Tavrik", info), 0);
  EXPECT_EQ(info.subKeys, 1);
  EXPECT_EQ(info.values, 0);
}

// The unregistration order deletes leaves before their parents; a parent that still holds the
// installer's values is refused, as Windows refuses a key with subkeys.
TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubkeys) {
  // Three keys with a default value each. The intermediate keys Q5.Application and Q5.Document.1
  // come into being along the way.
  for (const char* k : {"Q5.Application\\DefaultIcon", "Q5.Document.1\\DefaultIcon", ".skb"})
    ASSERT_EQ(reg.setString(HKCR, k, "", "/usr/bin/ravlo"), 0);
  ASSERT_EQ(reg.setString(HKCR, "Q5.Application\\Gemmested", "", "/home/u/Store"), 0);

  // Refused while DefaultIcon and Gemmested both sit below the key.
  EXPECT_EQ(reg.deleteKey(HKCR, "Q5.Application"), winerr::AccessDenied);
  EXPECT_EQ(reg.deleteKey(HKCR, "Q5.Application\\DefaultIcon"), 0);
  EXPECT_EQ(reg.deleteKey(HKCR, "Q5.Document.1\\DefaultIcon"), 0);
  // Still refused because Gemmested remains after DefaultIcon is gone.
  EXPECT_EQ(reg.deleteKey(HKCR, "Q5.Application"), winerr::AccessDenied);
  EXPECT_EQ(reg.deleteKey(HKCR, "Q5.Document.1"), 0);
  EXPECT_EQ(reg.deleteKey(HKCR, ".SKB"), 0);
  EXPECT_EQ(reg.deleteKey(HKCR, ".skb"), winerr::FileNotFound);
  EXPECT_EQ(get(HKCR, "q5.application\\gemmested").text, "/home/u/Store");
  EXPECT_EQ(reg.subKeys(HKCR, ""), std::vector<std::string>{"Q5.Application"});
  // The empty path names the root itself, which is refused.
  EXPECT_EQ(reg.deleteKey(HKCR, ""), winerr::AccessDenied);
}

TEST_F(RegistryTest, AnyBytesRoundTripInNamesAndTexts) {
  std::string odd = "C:\\Program Files\\\"Tavrik\"\n\r\t";
  // The explicit length of 11 is needed because the literal holds a NUL byte, where a char pointer
  // constructor would stop.
  odd += std::string("\0\x01\x7f\xe6\xf8\xe5 end", 11);
  ASSERT_EQ(reg.setString(HKCR, "Penlow.Application\\Tegninger", odd, odd), 0);
  // A value literally named "@" must stay apart from the default value, which the file writes as
  // @.
  ASSERT_EQ(reg.setString(HKCR, "Penlow.Application\\Tegninger", "@", "at"), 0);
  ASSERT_EQ(reg.setString(HKCR, "Penlow.Application\\Tegninger", "", ""), 0);
  Registry again(storePath);
  RegValue v;
  ASSERT_EQ(again.getValue(HKCR, "Penlow.Application\\Tegninger", odd, v), 0);
  EXPECT_EQ(v, str(odd, odd));
  ASSERT_EQ(again.getValue(HKCR, "Penlow.Application\\Tegninger", "@", v), 0);
  EXPECT_EQ(v.text, "at");
  ASSERT_EQ(again.getValue(HKCR, "Penlow.Application\\Tegninger", "", v), 0);
  EXPECT_EQ(v, str("", ""));
  // Every line of the store is one line: nothing written can split into two.
  const std::string text = readFile(storePath);
  // The file should hold five lines: the parent's header, the key's header and one line each for
  // the three values. Control bytes must therefore be written escaped.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

TEST_F(RegistryTest, KeyNamesWithControlCharactersAreRefused) {
  EXPECT_EQ(reg.setString(HKCR, "bad\nkey", "", "x"), winerr::InvalidParameter);
  // A 256-character key name is refused like one with a newline.
  EXPECT_EQ(reg.createKey(HKCR, std::string(256, 'k')), winerr::InvalidParameter);
  // Refused calls leave no store file behind.
  EXPECT_FALSE(fs::exists(storePath));
}

struct DamageCase {
  const char* name;
  std::string store;
  const char* key;   // under HKEY_CLASSES_ROOT
  const char* text;  // its default value, or nullptr when it must not be found
  bool linesKept = true;  // false where reading merged or rewrote lines
};

// Builds a string from a literal including any embedded NULs, dropping only the closing terminator
// (N - 1).
template <size_t N>
std::string bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

// Reuses the fixture's scratch store with one DamageCase per instance.
class DamagedStore : public RegistryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, ReadsWhatItCanAndKeepsTheRestOnWrite) {
  const DamageCase& c = GetParam();
  fs::create_directories(fs::path(storePath).parent_path());
  // The damaged text is written directly as the whole store before the first read.
  writeFile(storePath, c.store);
  RegValue v;
  const int rc = reg.getValue(HKCR, c.key, "", v);
  if (c.text) {
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(v.text, c.text);
  } else {
    EXPECT_EQ(rc, winerr::FileNotFound);
  }
  // A write keeps every line it did not change.
  ASSERT_EQ(reg.setString(HKCR, "Added", "", "new"), 0);
  const std::string after = readFile(storePath);
  // Cases where reading merged or rewrote lines skip the byte-for-byte comparison.
  if (!c.linesKept) return;
  std::string expected = c.store;
  // A store that ends without a newline gets one before the new section. For example
  // "...[HKEY_CLASS" is expected to be followed by "\n[HKEY_CLASSES_ROOT\Added]".
  if (!expected.empty() && expected.back() != '\n') expected += '\n';
  EXPECT_EQ(after.substr(0, expected.size()), expected);
  // The new key's section goes after every kept line.
  EXPECT_EQ(after.substr(expected.size()), "[HKEY_CLASSES_ROOT\\Added]\n@=\"new\"\n");
}

// In CutInsideAText the unclosed quote makes no value. In DamagedHeader the broken header keeps
// its "@=b" line from being taken as A's. LaterDuplicateWins finds "2" from the second, lower-case
// section.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedStore,
    ::testing::Values(
        DamageCase{"Empty", "", "A", nullptr},
        DamageCase{"CommentsAndBlankLines",
                   "; Tavrik registry\n\n[HKEY_CLASSES_ROOT\\A]\n; note\n@=\"a\"\n\n",
                   "A", "a"},
        DamageCase{"CutInsideAText", "[HKEY_CLASSES_ROOT\\A]\n@=\"C:\\\\Tav", "A", nullptr},
        DamageCase{"CutInsideAHeader", "[HKEY_CLASSES_ROOT\\A]\n@=\"a\"\n[HKEY_CLASS", "A", "a"},
        DamageCase{"DamagedHeaderLendsNothingToTheKeyAbove",
                   "[HKEY_CLASSES_ROOT\\A]\n@=\"a\"\n[HKEY_CLASSES_ROOT\\B\n@=\"b\"\n", "A", "a"},
        DamageCase{"UnknownRoot", "[HKEY_USERS\\A]\n@=\"x\"\n", "A", nullptr},
        DamageCase{"BadEscape", "[HKEY_CLASSES_ROOT\\A]\n@=\"\\q\"\n", "A", nullptr},
        DamageCase{"BadDword", "[HKEY_CLASSES_ROOT\\A]\n@=dword:123456789\n", "A", nullptr},
        DamageCase{"TrailingJunk", "[HKEY_CLASSES_ROOT\\A]\n@=\"a\" junk\n", "A", nullptr},
        DamageCase{"CrLfLines", "[HKEY_CLASSES_ROOT\\A]\r\n@=\"a\"\r\n", "A", "a", false},
        DamageCase{"LaterDuplicateWins",
                   "[HKEY_CLASSES_ROOT\\A]\n@=\"1\"\n[hkey_classes_root\\a]\n@=\"2\"\n", "A", "2",
                   false},
        DamageCase{"BinaryGarbage",
                   bytes("\x00\xff\x80[\n\x01\x02=\n[HKEY_CLASSES_ROOT\\A]\n@=\"a\"\n"),
                   "A", "a"}),
    [](const auto& info) { return info.param.name; });

// Two headers differing only in case merge under the first spelling. Their values keep file order,
// and the new "m" is appended after them.
TEST_F(RegistryTest, DuplicateSectionsAreMergedOnWrite) {
  fs::create_directories(fs::path(storePath).parent_path());
  writeFile(storePath, "[HKEY_CLASSES_ROOT\\A]\n@=\"1\"\n[hkey_classes_root\\a]\n\"n\"=\"2\"\n");
  ASSERT_EQ(reg.setString(HKCR, "A", "m", "3"), 0);
  EXPECT_EQ(readFile(storePath), "[HKEY_CLASSES_ROOT\\A]\n@=\"1\"\n\"n\"=\"2\"\n\"m\"=\"3\"\n");
}

TEST_F(RegistryTest, OversizedStoreIsNeitherReadNorReplaced) {
  fs::create_directories(fs::path(storePath).parent_path());
  // Seventeen MiB of comment characters make the file larger than the store will handle. Both read
  // and write give BadDb, and the file stays at its original size.
  const std::string big = "[HKEY_CLASSES_ROOT\\A]\n@=\"a\"\n" + std::string(17 * 1024 * 1024, ';');
  writeFile(storePath, big);
  RegValue v;
  EXPECT_EQ(reg.getValue(HKCR, "A", "", v), winerr::BadDb);
  EXPECT_EQ(reg.setString(HKCR, "B", "", "b"), winerr::BadDb);
  EXPECT_EQ(fs::file_size(storePath), big.size());
}

TEST_F(RegistryTest, StoreThatIsADirectoryGivesAccessDenied) {
  // A directory at the store path gives AccessDenied for reading and writing alike, and the
  // directory is left in place.
  fs::create_directories(storePath);
  RegValue v;
  EXPECT_EQ(reg.getValue(HKCR, "A", "", v), winerr::AccessDenied);
  EXPECT_EQ(reg.setString(HKCR, "A", "", "a"), winerr::AccessDenied);
  EXPECT_TRUE(fs::is_directory(storePath));
}

TEST_F(RegistryTest, ReplacingKeepsTheStoreFileMode) {
  ASSERT_EQ(reg.setString(HKCR, "A", "", "a"), 0);
  // The mode is changed between writes. The second write replaces the file and must carry 0600
  // over rather than use a default mode.
  ASSERT_EQ(::chmod(storePath.c_str(), 0600), 0);
  ASSERT_EQ(reg.setString(HKCR, "A", "", "b"), 0);
  struct stat st {};
  ASSERT_EQ(::stat(storePath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Two writers at once (ravlo and setup, here two threads with their own Registry objects) must
// not lose each other's values.
TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  // Each thread uses its own Registry object on the same file. Forty distinct names per prefix
  // should give 80 values in all, with b39 as one thread's last write.
  auto writer = [&](const char* prefix) {
    Registry own(storePath);
    for (int i = 0; i < 40; ++i)
      ASSERT_EQ(own.setDword(HKLM, "SOFTWARE\\Tavrik", prefix + std::to_string(i), i), 0);
  };
  std::thread a(writer, "a"), b(writer, "b");
  a.join();
  b.join();
  RegKeyInfo info;
  ASSERT_EQ(reg.queryInfo(HKLM, "SOFTWARE\\Tavrik", info), 0);
  EXPECT_EQ(info.values, 80);
  EXPECT_EQ(get(HKLM, "SOFTWARE\\Tavrik", "b39").number, 39u);
}

// Sets or, for nullptr, unsets an environment variable for one scope. The optional tells an unset
// old value apart from an empty one, so the destructor can restore either state.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (m_old)
      ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
      ::unsetenv(m_name.c_str());
  }

private:
  std::string m_name;
  std::optional<std::string> m_old;
};

// Each block's EnvVars are restored before the next block starts. A non-empty RAVLO_REGISTRY is
// used as given; an empty one falls through to XDG_CONFIG_HOME plus "tavrik/registry.ini". A
// relative XDG_CONFIG_HOME is passed over in favour of HOME/.config.
TEST(RegistryStorePath, FollowsTheEnvironment) {
  {
    EnvVar store("RAVLO_REGISTRY", "/tmp/x/store.ini");
    EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(Registry::defaultStorePath(), "/tmp/x/store.ini");
  }
  {
    EnvVar store("RAVLO_REGISTRY", "");
    EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(Registry::defaultStorePath(), "/tmp/cfg/tavrik/registry.ini");
  }
  {
    EnvVar store("RAVLO_REGISTRY", nullptr);
    EnvVar xdg("XDG_CONFIG_HOME", "relative/cfg");
    EnvVar home("HOME", "/home/someone");
    EXPECT_EQ(Registry::defaultStorePath(), "/home/someone/.config/tavrik/registry.ini");
  }
}

}  // namespace
}  // namespace ravlo::platform
