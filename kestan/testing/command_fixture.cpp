/*
 * Builds databases by running the real tabfill and runs kestan's command mode on them, so tests
 * work on tables derived from reference text and not on tables typed by hand. A Files map carries
 * each database: a builder fills a temporary folder, lets tabfill work there and reads the folder
 * back, and run_command writes the map into a folder of its own. No folder is shared, so one run
 * cannot disturb another.
 */
#include "kestan/testing/command_fixture.h"

#include <sstream>
#include <stdexcept>

#include "tabfill/tabfill.h"
#include "common/file_io.h"
#include "kestan/commands.h"

const std::string_view kSmallReference =
    "% a small database\n"
    "\\+2&3&1&\\ref{Abel 1958}, Theorem 2\\cr\n"
    "\\+&&&and a remark\\cr\n"
    "\\+3&4&1&\\ref{Brandt 1962}\\cr\n"
    "\\+5&4&3&\\ref{Cohen 1963}\\cr\n"
    "\\+6&2&5&\\ref{Dunn 1971}\\cr\n"
    "\\+4&6&7&\\ref{Eisler 1966}\\cr\n";

const std::string_view kSmallModels =
    "\\bigskip\\noindent\n"
    "$\\Cal M1$ First model.\n"
    "$\\Cal M1\\models$ 5 but form 4 is false.\n"
    "\\smallskip\\noindent\n"
    "$\\Cal N2$ Second model.\n"
    "In $\\Cal N2$, forms 2 and 6 are false.\n";

// The last line holds an escaped percent sign, which is text, and then a bare one, which starts a
// TeX comment, so its \ref lies inside that comment.
const std::string_view kOddReference =
    "\\+2&3&1&\\ref{Abel 1958}, Theorem 2\\cr\n"
    "  \\+&&&and \\ref{K\\\"onig, D./Lee 1936}\\cr\n"
    "\\+3&4&1&\\ref{abel 1958} and \\ref{Abel 1958} again\\cr\n"
    "\\+5&4&3&\\ref{K\\\"onig, D./Lee 1936} -- see p.~3\\cr\n"
    "\\+&&&100\\% of it\\cr % not \\ref{Hidden 2000}\n";

// CR LF is written out because database_from converts only rfb1 and takes the other files as they
// stand.
const std::string_view kOddForms =
    "\\def\\form#1#2{\\par{\\bf #1} #2. }% a preamble\r\n"
    "\\form{0}{} $0=0$.\r\n"
    "\\form{2}{{\\it Well}-Ordered {sets {of}} reals} % not read\r\n"
    "Every set of reals is well-ordered: 100\\% of them.\r\n"
    "\r\n"
    "\\form{3}{K\\H{o}nig's lemma}\r\n"
    "% a line with only a comment\r\n"
    "  Every infinite tree\r\n"
    "has a branch.\r\n"
    "\r\n"
    "\\form{5}{Ordered pairs}Well ordered.\r\n";

Files database_from(std::string_view rfb1, const Files& more) {
  TempFolder folder;
  folder.write("rfb1.tex", crlf(rfb1));
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder.path());
  Files files = folder.files();
  // A missing book1 is the sign of a failed build; the exception carries tabfill's screen text,
  // which would otherwise be lost with the stream.
  if (files.count("book1") == 0) throw std::runtime_error("tabfill did not build: " + screen.str());
  return with(files, more);
}

Files sample_database() {
  std::filesystem::path sample = std::filesystem::path(KESTAN_SOURCE_DIR) / "sample";
  std::optional<std::string> rfb1 = read_file(sample / "rfb1.tex");
  std::optional<std::string> models = read_file(sample / "models.tex");
  std::optional<std::string> forms = read_file(sample / "forms.tex");
  if (!rfb1 || !models || !forms)
    throw std::runtime_error("no sample database in " + sample.string());
  TempFolder folder;
  folder.write("rfb1.tex", *rfb1);
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder.path());
  // The model and forms files join after the run, so tabfill works from rfb1.tex alone.
  return with(folder.files(), {{"models.tex", *models}, {"forms.tex", *forms}});
}

Files odd_database() {
  return database_from(kOddReference, {{"forms.tex", std::string(kOddForms)}});
}

CommandRun run_command(const Files& files, const std::vector<std::string>& args) {
  TempFolder folder;
  for (const auto& [name, bytes] : files) folder.write(name, bytes);
  std::ostringstream out, err;
  CommandRun run;
  run.status = run_kestan_command(args, out, err, folder.path());
  run.out = out.str();
  run.err = err.str();
  run.files = folder.files();
  return run;
}
