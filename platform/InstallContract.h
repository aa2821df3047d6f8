// What the installer leaves on disk for the construction program to read at start: the registry
// keys and values, the settings file with its sections and keys, and the program's file-type
// registration. Both programs take these names from here and nowhere else.
#pragma once

namespace ravlo::contract {

// Keys under HKEY_CLASSES_ROOT whose default values the installer writes and the program reads.
namespace regkey {
// The key the installer's values lie under: a registry store that has it holds an installation.
inline constexpr const char* Installation = "q5.Application";
inline constexpr const char* Gemmested = "q5.Application\\Gemmested";    // saving place
inline constexpr const char* Dictionary = "q5.Application\\Dictionary";  // dictionary directory
inline constexpr const char* ModelOgVej = "q5.Application\\ModelOgVej";  // models and walks
inline constexpr const char* Skabelon = "q5.Application\\Skabelon";      // models of templates
inline constexpr const char* CDRom = "q5.Application\\CDRom";            // the installation medium
// Written by the program itself at every start (removed by its "unregister" option).
inline constexpr const char* ApplicationIcon = "Q5.Application\\DefaultIcon";
inline constexpr const char* FileType = ".skb";
inline constexpr const char* DocumentIcon = "Q5.Document.1\\DefaultIcon";
// The two class keys above the icons, deleted with them.
inline constexpr const char* ApplicationClass = "Q5.Application";
inline constexpr const char* DocumentClass = "Q5.Document.1";
}  // namespace regkey

// The settings file in the program's start directory. The program opens "Q5US.ini"; the
// installer writes "q5us.ini", and the program finds it in any letter case.
inline constexpr const char* kSettingsFileName = "Q5US.ini";
inline constexpr const char* kSettingsFileNameWritten = "q5us.ini";
inline constexpr const char* kSettingsSection = "Opsat";
namespace settingskey {
inline constexpr const char* Gemmested = "Gemmested";
inline constexpr const char* Dictionary = "Dictionary";
inline constexpr const char* ModelOgVej = "ModelOgVej";
inline constexpr const char* Parametre = "Parametre";
inline constexpr const char* Skabelon = "Skabelon";
inline constexpr const char* CDRom = "CDRom";
}  // namespace settingskey
inline constexpr const char* kRecentFilesSection = "Recent File List";

// The template file (.skb) and its keys.
inline constexpr const char* kTemplateSection = "Skabelon";
namespace templatekey {
inline constexpr const char* Model = "Model";
inline constexpr const char* Sprog = "Sprog";
inline constexpr const char* Trie = "Trie";
inline constexpr const char* Vej = "Vej";
inline constexpr const char* Parametre = "Parametre";
inline constexpr const char* DestDir = "DestDir";
// The construction search a template's builds use ("walk" or "arc"); readers that do not know
// the key pass over it, and a template without it builds with the walk search.
inline constexpr const char* Motor = "Motor";
}  // namespace templatekey

}  // namespace ravlo::contract
