#ifndef SITE_TESTING_SITE_BROWSER_H_
#define SITE_TESTING_SITE_BROWSER_H_

// Headless Chromium for the web site's tests: pages loaded from the disk
// as a reader opens them, their scripts run, then the DOM read back.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Whether Debian's chromium is installed.
bool chromium_installed();

// The page at `url` (a file: address, a query allowed) after its scripts
// ran, as Chromium serialises its DOM.
std::string dump_dom(const std::string& url);

// A PNG of the page at `url` in a window of that size.
void screenshot(const std::string& url, const std::filesystem::path& png, int width, int height);

// Loads each of `pages` (paths relative to `folder`, queries allowed) in a
// frame of one page written into `folder`, and once all have loaded runs
// `action`, the body of a JavaScript function of (win, doc) for the frame's
// window and document, in each. Returns what the actions returned, in the
// order of `pages`. Each frame is `width` by `height` pixels when given,
// as a page is in a window of that size.
nlohmann::json in_frames(const std::filesystem::path& folder, const std::vector<std::string>& pages,
                         const std::string& action, int width = 0, int height = 0);

// The file: address of a path.
std::string file_url(const std::filesystem::path& path);

#endif  // SITE_TESTING_SITE_BROWSER_H_
