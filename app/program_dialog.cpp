// The desktop's whole run, which begins with the setup dialog. The web page drives the
// same steps itself from its own form (app/web_main.cpp), so it links without these.
#include "app/program.h"
#include "app/setup_dialog.h"

int Program::WinMain(HINSTANCE instance) {
  switch (Start(instance)) {
    case StartResult::Cancelled: return 0;
    case StartResult::Failed: return 1;
    case StartResult::Running: break;
  }
  for (;;) {
    const Pass pass = RunLoopPass();
    if (pass == Pass::Quit) return 1;
    if (pass == Pass::Escape) break;
  }
  BeginFadeOut();
  for (;;) {
    const Pass pass = FadeOutPass();
    if (pass == Pass::Quit) return 1;
    if (pass == Pass::Done) break;
  }
  return Finish();
}

Program::StartResult Program::Start(HINSTANCE instance) {
  Show& show = *show_;
  SetupPreselection choices = kept_.LastChoices();
  const int setup = RunSetupDialog(instance, show.display, choices);
  if (setup == 0) return StartResult::Cancelled;
  if (setup < 0) return StartResult::Failed;  // the dialog could not be shown; it said why
  return StartChosen(instance, show.display, choices);
}
