#pragma once
// Who we are: shown in captions, the foot line, the credits and about windows.
namespace product {
inline constexpr const char* kName = "Tramonda";
inline constexpr const char* kMaker = "Progetto Tramonda";
inline constexpr const char* kWebPage = "https://www.tramonda.example/";
inline constexpr const char* kEmail = "info@tramonda.example";
} // namespace product
