#include "kestan/commands/site_command.h"

#include <memory>
#include <optional>

#include "common/command_line.h"
#include "common/folder_lock.h"
#include "site/site.h"
#include "site/site_manifest.h"
#include "site/site_writer.h"
#include "kestan/commands/why_command.h"

namespace fs = std::filesystem;

CLI::App* add_site_command(CLI::App& app, SiteArguments& arguments) {
  CLI::App* site = app.add_subcommand("site", "Write the database as a static web site into DIR");
  site->footer(
      "Writes an index with a search box, a page per form, the pair view with the\n"
      "shortest explanation of any pair, table 1 as a picture, the most wanted\n"
      "unknown pairs, the models and a page per reference, with the forms' names\n"
      "and statements from forms.tex, their mathematics rendered by KaTeX (its\n"
      "files copied into DIR/katex/ from Debian's libjs-katex and fonts-katex).\n"
      "Open DIR/index.html in a browser, or put DIR on any web server. DIR is\n"
      "created if missing; the list of the files written is kept in\n"
      "DIR/.kestan-site, and a later run rewrites those and removes the ones no\n"
      "longer needed.");
  site->add_option("DIR", arguments.dir, "The site's folder; never the data folder")->required();
  site->add_flag("--force", arguments.force,
                 "Write into a folder that holds other files too, leaving them alone");
  return site;
}

namespace {

// The site's folder, made when missing, locked for this run alone: a second
// run at once waits for the first, then finds the first run's files listed
// in the manifest. Holds nothing when the folder cannot be made or opened;
// the writing then reports it.
FolderLock lock_site_folder(const fs::path& dir, const CommandContext& context) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(dir, error))) fs::create_directories(dir, error);
  return FolderLock::take(dir, FolderLock::Mode::exclusive, [&] {
    context.err << "kestan: note: another run is writing the site in " << dir.string()
                << "; waiting for it to finish\n";
    context.err.flush();
  });
}

}  // namespace

int run_site_command(const SiteArguments& arguments, const CommandContext& context) {
  fs::path dir = context.start_folder / arguments.dir;
  // Checked before the lock too: the data folder itself is never locked
  // here, which would keep this run from reading the tables.
  SiteFolder folder = check_site_folder(dir, context.folder, arguments.force);
  if (!folder.error.empty()) return refuse_argument(context, folder.error);
  // The tables first: a data folder without them makes no site folder.
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  FolderLock lock = lock_site_folder(dir, context);
  folder = check_site_folder(dir, context.folder, arguments.force);
  if (!folder.error.empty()) return refuse_argument(context, folder.error);
  std::unique_ptr<Citations> citations = Citations::read(context.folder, db->table1, context.err);
  if (citations) {
    Explanation tables;
    tables.stale = citations->stale_entry();
    context.err << stale_warning(tables);
  }
  SiteSource source = site_source(context.folder, db->table1, citations.get());
  if (source.katex.empty()) {
    context.err
        << "kestan: warning: KaTeX is not installed (Debian's libjs-katex and fonts-katex): "
           "the pages show the mathematics as TeX\n";
  }
  std::vector<SiteFile> files = site_files(source);
  if (!write_site_files(dir, folder, files, context.err)) return kExitDataFailed;
  fs::path typed = arguments.dir;
  context.out << "Wrote the site (" << files.size() << " files) into " << typed.string()
              << ": open " << (typed / "index.html").string() << " in a browser.\n";
  return kExitSuccess;
}
