/*
 * Each address is an inline constexpr pointer to a string literal, so every file that includes
 * this header shares one definition without a duplicate-symbol error.
 */
#pragma once
// The project's web pages, in one place.

namespace webpages {
inline constexpr const char* donate = "https://ko-fi.com/orvelle";
inline constexpr const char* support = "https://github.com/orvelle-widget/orvelle/issues";
inline constexpr const char* facebook = "https://www.facebook.com/orvellewidget";
inline constexpr const char* latestSetup = "https://github.com/orvelle-widget/orvelle/releases/latest";
inline constexpr const char* widgetGallery = "https://orvelle-widget.github.io/widgets/";
inline constexpr const char* sourceRepository = "https://github.com/orvelle-widget/orvelle";
}  // namespace webpages
