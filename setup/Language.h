// The installer language: which of the four text tables every caption, message and default of
// setup comes from.
#pragma once

namespace ravlo::setup {

namespace lang {
inline constexpr int Danish = 6;
inline constexpr int German = 7;
inline constexpr int English = 9;
inline constexpr int Spanish = 10;
}  // namespace lang

#ifndef RAVLO_SETUP_LANGUAGE
#define RAVLO_SETUP_LANGUAGE 9
#endif

// The language the installer is built for; a build sets RAVLO_SETUP_LANGUAGE to make another.
constexpr int installerLanguage() { return RAVLO_SETUP_LANGUAGE; }

// Every language choice is a switch on 6, 7, 10 and anything else, so any other id is English.
constexpr int tableLanguage(int language) {
  return language == lang::Danish || language == lang::German || language == lang::Spanish
             ? language
             : lang::English;
}

}  // namespace ravlo::setup
