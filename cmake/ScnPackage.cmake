# The Debian package (cpack -G DEB in the build directory). Its dependencies are the
# runtime libraries the installed programs link, found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scenotron)
set(CPACK_PACKAGE_VENDOR "The scenotron developers")
set(CPACK_PACKAGE_CONTACT ${SCN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music disk: ten tracker modules on an animated 3D record player")
set(CPACK_PACKAGE_DESCRIPTION
  "A music disk: one program that plays ten tracker modules over an animated,\n\
lit 3D record player read from a 3D Studio scene, with a clickable track\n\
menu, a bass-driven info window with a spectrum analyser, a picture show,\n\
particles and flares. It comes with a demo content set, and with scene-dump\n\
and scenotron-capture for authors of their own content.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the OpenGL library SDL opens for the window,
# and the fonts scenotron-pack draws the menu and covers with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
# The video encoder of scenotron-capture --video.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ffmpeg")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
