// The picture show's JPEG files, in the order of showing: the five author portraits,
// the twenty-four greetings that follow the title picture, and the five pictures of
// the pulse group. The demo content generator writes exactly these files.
#pragma once

#include <array>

namespace overlay {

inline constexpr const char* kGreetingsTitleFile = "!textures\\!greets.jpg";

inline constexpr std::array<const char*, 5> kAuthorPictureFiles = {
    "!textures\\author1.jpg", "!textures\\author2.jpg", "!textures\\author3.jpg",
    "!textures\\author4.jpg", "!textures\\author5.jpg",
};

inline constexpr std::array<const char*, 24> kGreetingPictureFiles = {
    "!textures\\greet01.jpg", "!textures\\greet02.jpg", "!textures\\greet03.jpg",
    "!textures\\greet04.jpg", "!textures\\greet05.jpg", "!textures\\greet06.jpg",
    "!textures\\greet07.jpg", "!textures\\greet08.jpg", "!textures\\greet09.jpg",
    "!textures\\greet10.jpg", "!textures\\greet11.jpg", "!textures\\greet12.jpg",
    "!textures\\greet13.jpg", "!textures\\greet14.jpg", "!textures\\greet15.jpg",
    "!textures\\greet16.jpg", "!textures\\greet17.jpg", "!textures\\greet18.jpg",
    "!textures\\greet19.jpg", "!textures\\greet20.jpg", "!textures\\greet21.jpg",
    "!textures\\greet22.jpg", "!textures\\greet23.jpg", "!textures\\greet24.jpg",
};

inline constexpr std::array<const char*, 5> kPulsePictureFiles = {
    "!textures\\pulse1.jpg", "!textures\\pulse2.jpg", "!textures\\pulse3.jpg",
    "!textures\\pulse4.jpg", "!textures\\pulse5.jpg",
};

}  // namespace overlay
