// The web page around the show (web/page.js): its state for people and tests, the
// setup form, and the files it keeps in the browser's storage between visits.
#pragma once

#include <cstdint>
#include <string>

#include "app/setup_choices.h"

namespace web_page {

// window.scenotron.state: "form", "loading", "show", "ended", "cancelled", "captured"
// or "failed".
void SetState(const char* state);

// window.scenotron.frame and .tick: frames presented so far and the show tick of the
// last one.
void FramePresented(uint64_t frames, float tick);

// The location's query part ("?auto&size=800x600"), "" when there is none.
std::string Query();

// Fills the form with the choices' modes, the device entries and the preselection
// (the device entry as the capability test found it), the picture from the data
// folder at `picturePath` when it can be read, and shows it.
void ShowForm(const SetupChoices& choices, const std::string& picturePath);

// `path` is kept in the browser's storage: restored from there now (over what the
// data folder has), stored back by StoreKeptFiles.
void KeepFile(const std::string& path);
void StoreKeptFiles();

}  // namespace web_page
