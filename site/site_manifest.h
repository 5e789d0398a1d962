#ifndef SITE_SITE_MANIFEST_H_
#define SITE_SITE_MANIFEST_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The manifest of a site folder: the file ".kestan-site" in it, listing
// every file that kestan site wrote there, one path relative to the folder
// per line. A later run rewrites only the files it lists and removes only
// listed pages that the new site no longer has; a folder's other files are
// never touched.
constexpr std::string_view kManifestName = ".kestan-site";

// What a site file's name gets while it is being written; a file left so
// by a run that was cut off is the site's own, and is written over.
constexpr std::string_view kPendingSuffix = ".kestan-new";

// The manifest's text for `files` (LF line ends).
std::string manifest_text(const std::vector<std::string>& files);

// The paths a manifest lists. Lines that are not a plain relative path
// inside the folder (empty, absolute, with "." or ".." parts, the manifest
// itself, comments) are passed over, so that an edited manifest can never
// lead a run to a file outside the folder.
std::vector<std::string> parse_manifest(std::string_view text);

// What a run may do in a site folder.
struct SiteFolder {
  std::string error;                // why the folder is refused; empty when it is not
  std::vector<std::string> listed;  // the files the manifest lists
};

// Checks `dir` before anything is written: it must not be the data folder,
// must be a folder when it exists, and may hold no files beyond its manifest
// and the files listed there unless `force` is given.
SiteFolder check_site_folder(const std::filesystem::path& dir,
                             const std::filesystem::path& data_folder, bool force);

#endif  // SITE_SITE_MANIFEST_H_
