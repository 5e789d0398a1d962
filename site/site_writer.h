#ifndef SITE_SITE_WRITER_H_
#define SITE_SITE_WRITER_H_

// Puts the files of a web site into its folder under the manifest's rules:
// the folder is created when missing; a file is written only where nothing
// stands or the manifest lists it; the listed files that the new site no
// longer has are removed. The manifest lists the new files beside the old
// ones while they are written, and only the new ones at the end.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_manifest.h"

// A file of the site, made only when it is written, so that a site of a
// thousand pages never stands in memory whole.
struct SiteFile {
  std::string path;                          // relative to the site folder, "/" between parts
  std::function<void(std::string&)> append;  // appends the file's bytes
};

// `folder` is what check_site_folder found for `dir`, without an error.
// False, with the reason on `err`, when a file cannot be written or would
// replace one that the manifest does not list.
bool write_site_files(const std::filesystem::path& dir, const SiteFolder& folder,
                      const std::vector<SiteFile>& files, std::ostream& err);

#endif  // SITE_SITE_WRITER_H_
