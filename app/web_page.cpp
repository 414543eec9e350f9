/*
 * Passes calls from the C++ side to the page's script object, scenotronPage. Each function in the
 * namespace goes through a small EM_JS body, where a string arrives as an address in the program's
 * memory and has to be turned into a script string with UTF8ToString. The two file calls also hand
 * over FS, Emscripten's file system, so the script can reach the program's files. No state is kept
 * here between calls.
 */
#include "app/web_page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

EM_JS(void, scn_page_state, (const char* state), { scenotronPage.setState(UTF8ToString(state)); });
EM_JS(void, scn_page_frame, (double frames, double tick), { scenotronPage.framePresented(frames, tick); });
// The size is counted in UTF-8 bytes plus one for the terminator, as the script's own string
// length counts UTF-16 units. The buffer comes from _malloc and belongs to the caller, which must
// free it.
EM_JS(char*, scn_page_query, (), {
  const query = window.location.search || "";
  const size = lengthBytesUTF8(query) + 1;
  const text = _malloc(size);
  stringToUTF8(query, text, size);
  return text;
});
EM_JS(void, scn_page_show_form, (const char* modes, int mode, const char* devices, int device, int triple,
                                 int windowed, const char* picture), {
  const picturePath = UTF8ToString(picture);
  let pictureBytes = null;
  try {
    if (picturePath) pictureBytes = FS.readFile(picturePath);
  } catch (error) {
    pictureBytes = null;  // the form shows an empty frame, as the dialog does
  }
  scenotronPage.showForm(UTF8ToString(modes).split("\n").filter(Boolean), mode,
                         UTF8ToString(devices).split("\n"), device, triple != 0, windowed != 0, pictureBytes);
});
EM_JS(void, scn_page_keep_file, (const char* path), { scenotronPage.keepFile(UTF8ToString(path), FS); });
EM_JS(void, scn_page_store_files, (), { scenotronPage.storeKeptFiles(FS); });

namespace web_page {

void SetState(const char* state) { scn_page_state(state); }

void FramePresented(uint64_t frames, float tick) {
  // A double holds whole numbers exactly up to 2 to the 53rd, far more frames than a run can
  // reach.
  scn_page_frame(static_cast<double>(frames), static_cast<double>(tick));
}

std::string Query() {
  // Takes ownership of the script's buffer, so it is freed once the text has been copied.
  const std::unique_ptr<char, decltype(&std::free)> text(scn_page_query(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

void ShowForm(const SetupChoices& choices, const std::string& picturePath) {
  std::string modes;
  // A newline follows each mode, so the script's split yields an empty last piece, which
  // filter(Boolean) drops. With no modes the list comes out empty.
  for (const ListedMode& listed : choices.modes) modes += listed.text + "\n";
  std::string devices;
  // Here newlines stand only between entries: the script does not filter this list, so a trailing
  // one would add a blank device.
  for (const char* entry : kDeviceEntries) devices += std::string(devices.empty() ? "" : "\n") + entry;
  const SetupPreselection& preselected = choices.preselected;
  scn_page_show_form(modes.c_str(), static_cast<int>(PreselectedMode(choices)), devices.c_str(),
                     choices.hardwareVertexProcessing ? kTransformAndLightingEntry : 0,
                     preselected.tripleBuffering ? 1 : 0, preselected.windowed ? 1 : 0, picturePath.c_str());
}

void KeepFile(const std::string& path) { scn_page_keep_file(path.c_str()); }

void StoreKeptFiles() { scn_page_store_files(); }

}  // namespace web_page
