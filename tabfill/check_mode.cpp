#include "tabfill/check_mode.h"

#include <memory>
#include <string>

#include "check/check.h"

namespace {

struct CheckArguments {
  CheckOptions options;
  int max_errors = 0;
  std::string format = "text";
};

}  // namespace

ModeRun add_check_options(CLI::App& app, CLI::Option* flag) {
  auto arguments = std::make_shared<CheckArguments>();
  app.add_option("--max-errors", arguments->max_errors, "Stop after N errors (0: never stop)")
      ->check(whole_number())
      ->needs(flag);
  app.add_flag("--redundant", arguments->options.redundant,
               "Note the entries that follow from the other entries")
      ->needs(flag);
  app.add_option("--format", arguments->format, "How to print the diagnostics: text or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->needs(flag);
  return {[arguments](const ModeContext& context) {
    CheckOptions options = arguments->options;
    if (arguments->max_errors > 0) options.max_errors = arguments->max_errors;
    options.json = arguments->format == "json";
    std::string file = context.files.empty() ? kReferenceFile : context.files.front();
    return run_check(file, read_in(context, file), options, context.out);
  }};
}

const char* refuse_check_files(std::size_t count) {
  return count > 1 ? "--check takes one FILE" : nullptr;
}
