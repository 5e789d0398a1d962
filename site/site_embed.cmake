# Writes OUTPUT, a C++ source that holds every file of DIR (the web site's
# page templates) as bytes, so that kestan needs no files beside it to write
# a site. Run at build time whenever a template changes.
file(GLOB templates RELATIVE ${DIR} ${DIR}/*)
list(SORT templates)
set(arrays "")
set(entries "")
set(index 0)
foreach(name ${templates})
  file(READ ${DIR}/${name} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kFile${index}[] = {${bytes} 0};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
  "// Generated from the files of site/templates at build time.\n"
  "#include \"site/site_template.h\"\n\n"
  "namespace {\n${arrays}}  // namespace\n\n"
  "const std::vector<SiteTemplateFile>& site_template_files() {\n"
  "  static const std::vector<SiteTemplateFile> files{\n${entries}  };\n"
  "  return files;\n}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
