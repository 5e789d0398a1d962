/*
 * Binds the check options to storage that outlives parsing and returns the run that uses them. The
 * run picks its main file, reads it and its companion from the same directory through read_in, and
 * lets the file name decide which of the two checks gets them.
 */
#include "tabfill/check_mode.h"

#include <filesystem>
#include <memory>
#include <string>

#include "check/check.h"
#include "common/forms_file.h"

namespace {

struct CheckArguments {
  CheckOptions options;
  int max_errors = 0;
  std::string format = "text";
};

}  // namespace

ModeRun add_check_options(CLI::App& app, CLI::Option* flag) {
  // The parser fills this object after the function has returned, so the lambda shares its
  // ownership.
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
    // 0 keeps the limit that CheckOptions starts with; 5 replaces it with 5.
    if (arguments->max_errors > 0) options.max_errors = arguments->max_errors;
    options.json = arguments->format == "json";
    std::string file = context.files.empty() ? kReferenceFile : context.files.front();
    // Empty for a bare name, so the companion of rfb1.tex is looked up in the context's folder
    // itself.
    std::filesystem::path beside = std::filesystem::path(file).parent_path();
    if (std::filesystem::path(file).filename() == kFormsFile) {
      FormsToCheck forms{file, read_in(context, file)};
      return run_forms_check(forms, read_in(context, (beside / kReferenceFile).string()), options,
                             context.out);
    }
    FormsToCheck forms{(beside / kFormsFile).string(), {}};
    forms.text = read_in(context, forms.file);
    // Only a missing forms file is passed as null; one that exists but could not be read still
    // reaches run_check.
    bool has_forms = forms.text.status != OpenStatus::missing;
    return run_check(file, read_in(context, file), options, context.out,
                     has_forms ? &forms : nullptr);
  }};
}

const char* refuse_check_files(std::size_t count) {
  return count > 1 ? "--check takes one FILE" : nullptr;
}
