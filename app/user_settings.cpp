/*
 * Keeps a user's settings in a small text file: finds its path from the environment, converts
 * between text and values, and reads and replaces the file. KeptSettings ties this together: Open
 * loads the values once, and each Keep call changes the copy in memory and writes the whole file
 * again. Open must come first, because until then the path is empty and Write does nothing. A file
 * that cannot be used gives the defaults and a message, not an error to the caller.
 */
#include "app/user_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path AbsoluteFolder(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty value fails here too, since its first character is the terminator. Refusing relative
  // paths keeps the result independent of the folder the program was started in.
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

bool ParseFlag(const std::string& value, bool& out) {
  if (value != "0" && value != "1") return false;
  out = value == "1";
  return true;
}

bool ParseVolume(const std::string& value, int32_t& out) {
  // The limit of three digits keeps std::stoi from overflowing and throwing, and the digit test
  // refuses signs and spaces. "100" passes, "1000" fails on its length and "101" on the range test
  // below.
  if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return false;
  const int level = std::stoi(value);
  if (level > 100) return false;
  out = level;
  return true;
}

// Width "x" height "x" depth, digits only.
bool IsModeText(const std::string& value) {
  // Counts the numbers begun, so it starts at 1 and grows at each 'x' that follows a digit.
  // "1024x768x32" ends with 3 parts and a digit last; "1024x768x" ends without a digit, and
  // "x768x32" fails at its first character.
  int parts = 1;
  bool digitBefore = false;
  for (const char c : value) {
    if (c == 'x' && digitBefore) {
      ++parts;
      digitBefore = false;
    } else if (c >= '0' && c <= '9') {
      digitBefore = true;
    } else {
      return false;
    }
  }
  return digitBefore && parts == 3 && value.size() <= 19;
}

}  // namespace

std::filesystem::path UserSettingsPath() {
  std::filesystem::path config = AbsoluteFolder("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::filesystem::path home = AbsoluteFolder("HOME");
    if (home.empty()) return {};
    config = home / ".config";
  }
  return config / "scenotron" / "settings";
}

std::optional<UserSettings> ParseUserSettings(const std::string& text, std::string& error) {
  UserSettings settings;
  std::istringstream lines(text);
  std::string line;
  // The count includes blank lines and comments, so the number in the error is the line's real
  // place in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    // Only the first '=' splits the line. Without one, `name` is the whole line and `fits` is
    // false, so no branch below runs and the text is refused.
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    bool fits = equals != std::string::npos;
    // A name that matches no branch leaves `fits` true and is passed over. When a name comes
    // twice, the later value replaces the earlier one.
    if (fits && name == "mode") {
      fits = IsModeText(value);
      if (fits) settings.mode = value;
    } else if (fits && name == "windowed") {
      fits = ParseFlag(value, settings.windowed);
    } else if (fits && name == "triple_buffering") {
      fits = ParseFlag(value, settings.tripleBuffering);
    } else if (fits && name == "volume") {
      fits = ParseVolume(value, settings.volume);
    }
    if (!fits) {
      error = "line " + std::to_string(number) + " is not name=value as this program writes it";
      return std::nullopt;
    }
  }
  return settings;
}

std::string FormatUserSettings(const UserSettings& settings) {
  std::string text = "# scenotron's settings, written by the program\n";
  // An empty mode gets no line: "mode=" would fail IsModeText on the next read and make the whole
  // file count as damaged, while a missing line leaves the default, which is empty as well.
  if (!settings.mode.empty()) text += "mode=" + settings.mode + "\n";
  text += std::string("windowed=") + (settings.windowed ? "1" : "0") + "\n";
  text += std::string("triple_buffering=") + (settings.tripleBuffering ? "1" : "0") + "\n";
  text += "volume=" + std::to_string(settings.volume) + "\n";
  return text;
}

UserSettings ReadUserSettings(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Opening a folder as a stream can succeed on some systems, so the file type is tested too. An
  // empty file sets a failure only on `text`, not on `in`, so it passes and parses to the
  // defaults.
  if (!std::filesystem::is_regular_file(file, missing) || !in.is_open() || in.bad()) {
    std::fprintf(stderr, "scenotron: ignoring %s: it cannot be read\n", file.c_str());
    return {};
  }
  std::string error;
  const std::optional<UserSettings> settings = ParseUserSettings(text.str(), error);
  if (!settings) {
    std::fprintf(stderr, "scenotron: ignoring the damaged %s: %s\n", file.c_str(), error.c_str());
    return {};
  }
  return *settings;
}

bool WriteUserSettings(const std::filesystem::path& file, const UserSettings& settings) {
  std::error_code error;
  // A failure here is not tested, because opening the new file below then fails and is reported
  // there.
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path fresh = file;
  // The new file lies beside the old one, so the rename stays within one file system and the old
  // settings remain whole until the new ones are complete.
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << FormatUserSettings(settings);
    // Closing flushes the buffer, so a full disk shows in the test below; left to the destructor,
    // that failure would go unseen.
    out.close();
    if (!out) {
      std::fprintf(stderr, "scenotron: cannot keep the settings in %s: %s\n", file.c_str(), std::strerror(errno));
      std::filesystem::remove(fresh, error);
      return false;
    }
  }
  std::filesystem::rename(fresh, file, error);
  if (error) {
    std::fprintf(stderr, "scenotron: cannot keep the settings in %s: %s\n", file.c_str(), error.message().c_str());
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}

void KeptSettings::Open(const std::filesystem::path& file) {
  file_ = file;
  values_ = file_.empty() ? UserSettings{} : ReadUserSettings(file_);
}

SetupPreselection KeptSettings::LastChoices() const {
  return SetupPreselection{values_.mode, values_.windowed, values_.tripleBuffering};
}

// Sets only the dialog's three values; the volume from Open or KeepVolume is written back
// unchanged.
void KeptSettings::KeepChoices(const SetupPreselection& choices) {
  values_.mode = choices.modeText;
  values_.windowed = choices.windowed;
  values_.tripleBuffering = choices.tripleBuffering;
  Write();
}

void KeptSettings::KeepVolume(int32_t volume) {
  values_.volume = volume;
  Write();
}

void KeptSettings::Write() const {
  // The result can be dropped because WriteUserSettings has already reported a failure, and the
  // values in memory still serve this run.
  if (!file_.empty()) WriteUserSettings(file_, values_);
}
