/*
 * Runs headless Chromium as a child process and hands back what it prints, or leaves the picture
 * it draws. Both dump_dom and screenshot are one browser run through run_chromium. in_frames
 * builds on dump_dom: it writes a harness page with a frame for each page, whose script leaves its
 * results as JSON in a pre element, then cuts that text out of the dumped DOM, undoes the escapes
 * and parses it. A failed run, a harness that cannot be written and a dump without results throw
 * std::runtime_error.
 */
#include "site/testing/site_browser.h"

#include <fstream>
#include <stdexcept>

#include "common/testing/transcript.h"
#include "site/site_escape.h"
#include "site/site_process.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChromium = "chromium";

// Chromium with a profile of its own, so that tests may run side by side,
// ended after two minutes should a page never settle. The virtual time
// budget lets the pages' scripts run to the end before the DOM is read.
ProcessResult run_chromium(const std::vector<std::string>& arguments) {
  // Must stay in scope until run_process returns, as the browser works in this folder.
  TempFolder profile;
  // When the time is up, timeout exits with 124, so a page that hangs ends in the exception below
  // like any other failure.
  std::vector<std::string> argv{"timeout",
                                "120",
                                kChromium,
                                "--headless",
                                "--no-sandbox",
                                "--disable-gpu",
                                "--no-first-run",
                                "--no-default-browser-check",
                                "--disable-extensions",
                                "--allow-file-access-from-files",
                                "--hide-scrollbars",
                                "--user-data-dir=" + profile.path().string(),
                                "--virtual-time-budget=30000"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessResult result = run_process(argv, "");
  if (!result.started || result.status != 0) {
    throw std::runtime_error("chromium failed (status " + std::to_string(result.status) + "):\n" +
                             result.err);
  }
  return result;
}

// The text of an element as Chromium serialises it: & < > and no-break
// spaces as references.
std::string unescape_text(std::string_view html) {
  std::string text;
  // Each pass takes one reference or one byte, and what it appends is not looked at again:
  // "&amp;lt;" becomes "&lt;", not "<".
  for (std::size_t at = 0; at < html.size();) {
    bool replaced = false;
    for (auto [reference, character] :
         {std::pair{"&amp;", "&"}, std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
          std::pair{"&nbsp;", "\xC2\xA0"}, std::pair{"&quot;", "\""}}) {
      std::string_view ref(reference);
      if (html.substr(at, ref.size()) == ref) {
        text += character;
        at += ref.size();
        replaced = true;
        break;
      }
    }
    // An "&" that starts none of the listed references is kept as it is.
    if (!replaced) text += html[at++];
  }
  return text;
}

}  // namespace

bool chromium_installed() {
  // command is built into the shell, so it needs sh to run it; its exit status is the answer.
  ProcessResult result = run_process({"sh", "-c", "command -v chromium"}, "");
  return result.started && result.status == 0;
}

std::string file_url(const fs::path& path) { return "file://" + fs::absolute(path).string(); }

std::string dump_dom(const std::string& url) { return run_chromium({"--dump-dom", url}).out; }

void screenshot(const std::string& url, const fs::path& png, int width, int height) {
  // The browser writes the PNG itself. Its printed output is dropped, and a failed run shows as
  // the exception from run_chromium.
  run_chromium({"--screenshot=" + fs::absolute(png).string(),
                "--window-size=" + std::to_string(width) + "," + std::to_string(height), url});
}

nlohmann::json in_frames(const fs::path& folder, const std::vector<std::string>& pages,
                         const std::string& action, int width, int height) {
  // The width alone decides: without one above 0, the height is ignored and the frames keep the
  // browser's default size.
  std::string size = width > 0 ? " width=\"" + std::to_string(width) + "\" height=\"" +
                                     std::to_string(height) + "\" style=\"border:0\""
                               : "";
  std::string frames;
  for (const std::string& page : pages)
    frames += "<iframe src=\"" + html_escape(page) + "\"" + size + "></iframe>\n";
  // The window's load event waits for the frames, so their documents are there when the action
  // runs. The catch puts an object with harness_error in the place of a page that fails, which
  // keeps the results in step with the pages. Setting textContent makes the browser escape "<" in
  // the dump, so a "</pre>" inside a result cannot end the search below early.
  std::string harness =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n" + frames +
      "<pre id=\"results\"></pre>\n<script>\n"
      "window.addEventListener('load', function () {\n"
      "  var action = function (win, doc) {\n" +
      action +
      "\n};\n"
      "  var results = Array.prototype.map.call(document.querySelectorAll('iframe'), function "
      "(frame) {\n"
      "    try { return action(frame.contentWindow, frame.contentDocument); }\n"
      "    catch (e) { return {harness_error: String(e)}; }\n"
      "  });\n"
      "  document.getElementById('results').textContent = JSON.stringify(results);\n"
      "});\n</script>\n</body></html>\n";
  // Stands beside the pages so that their relative paths resolve. It is left there, and the next
  // call for the same folder overwrites it.
  fs::path file = folder / "harness.html";
  // The stream is a temporary that closes at the end of this condition, so the bytes are out
  // before the browser opens the file.
  if (!(std::ofstream(file, std::ios::binary) << harness))
    throw std::runtime_error("cannot write " + file.string());
  std::string dom = dump_dom(file_url(file));
  std::string open = "<pre id=\"results\">";
  std::size_t start = dom.find(open);
  // If the opening tag was not found, this search starts at npos and finds nothing either.
  std::size_t end = dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos)
    throw std::runtime_error("no results in:\n" + dom);
  start += open.size();
  return nlohmann::json::parse(unescape_text(std::string_view(dom).substr(start, end - start)));
}
