# The headless OpenGL context of the offline host (EGL, Mesa's surfaceless platform).
scn_add_library(scn_headless_context SOURCES headless_context.cpp
  LIBS PkgConfig::EGL PkgConfig::EPOXY)
