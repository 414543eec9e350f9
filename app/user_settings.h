// What the program keeps per user between runs: the setup dialog's last choices and
// the music's volume, in $XDG_CONFIG_HOME/scenotron/settings (~/.config when the
// variable is unset or not an absolute path). One "name=value" a line:
//   mode=1024x768x32   windowed=0|1   triple_buffering=0|1   volume=0..100
// Lines starting with '#' and names this version does not know are skipped; any other
// line that does not fit makes the whole file count as damaged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/setup_choices.h"

struct UserSettings {
  std::string mode = {};  // the mode's text as the dialog lists it; "" for the dialog's first
  bool windowed = false;
  bool tripleBuffering = true;
  int32_t volume = 100;
};

// The settings file's path from the environment; empty when neither XDG_CONFIG_HOME
// nor HOME gives an absolute folder.
std::filesystem::path UserSettingsPath();

// Nothing, with `error` saying why, when the text is damaged.
std::optional<UserSettings> ParseUserSettings(const std::string& text, std::string& error);
std::string FormatUserSettings(const UserSettings& settings);

// The file's settings; the defaults when it does not exist, and also, after one line
// on standard error, when it cannot be read or is damaged.
UserSettings ReadUserSettings(const std::filesystem::path& file);
// Writes the file whole (a new file renamed over the old one, the folder made when
// missing). False, after one line on standard error, when it cannot be written.
bool WriteUserSettings(const std::filesystem::path& file, const UserSettings& settings);

// The settings of one run: read once, written back whole after each change. Without
// a file nothing is read or kept.
class KeptSettings {
 public:
  void Open(const std::filesystem::path& file);
  SetupPreselection LastChoices() const;
  void KeepChoices(const SetupPreselection& choices);
  int32_t Volume() const { return values_.volume; }  // 0..100
  void KeepVolume(int32_t volume);

 private:
  void Write() const;

  std::filesystem::path file_;
  UserSettings values_;
};
