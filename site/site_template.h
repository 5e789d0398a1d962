#ifndef SITE_SITE_TEMPLATE_H_
#define SITE_SITE_TEMPLATE_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The web site's templates: the files of site/templates, built into
// the program. Pages, styles and scripts are written from them.
struct SiteTemplateFile {
  std::string_view name;   // the file's name in templates/
  std::string_view bytes;  // its contents
};

const std::vector<SiteTemplateFile>& site_template_files();

// The template of that name; throws std::out_of_range for a name that the
// tree does not hold.
std::string_view site_template(std::string_view name);

// The template with each "{{key}}" replaced by values.at(key), in one pass
// (a value's own braces are not looked into). Throws std::out_of_range for
// a key that `values` lacks, so that no page goes out with a hole in it.
std::string fill_template(std::string_view text, const std::map<std::string, std::string>& values);

#endif  // SITE_SITE_TEMPLATE_H_
