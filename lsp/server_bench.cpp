// tabfill --lsp on generated reference files with 1000 forms: the time
// from a change (one code digit edited, the whole text sent, as full sync
// sends it) to the diagnostics published and written out, against
// tabfill --check of the same text in the same process, and the time of a hover on an entry line
// (which reads the file a second time without the line). Each is the best
// of three runs; a change is to be answered within 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "check/check.h"
#include "closure/testing/generated_shapes.h"
#include "common/testing/best_time.h"
#include "lsp/editor_text.h"
#include "lsp/server.h"
#include "tools/reference_generator.h"

namespace {

constexpr double kChangeBoundMs = 100;

Json message(const char* method, Json params, int id = -1) {
  Json m = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
  if (id >= 0) m["id"] = id;
  return m;
}

// The first entry line with code 1, and where its code digit stands.
struct CodeDigit {
  int line = -1;
  std::size_t at = 0;  // in the text
  int character = 0;   // in the line
};

CodeDigit first_implication(const std::string& text) {
  TextLines lines(text);
  for (int i = 0; i < lines.count(); ++i) {
    std::string_view line = lines.line(i);
    if (!line.starts_with("\\+")) continue;
    // "\+n&k&1" or "\+n k 1": the first digit after the second run.
    int runs = 0;
    for (std::size_t c = 2; c < line.size(); ++c) {
      bool digit = line[c] >= '0' && line[c] <= '9';
      bool starts = digit && (c == 2 || line[c - 1] < '0' || line[c - 1] > '9');
      if (!starts) continue;
      if (++runs == 3) {
        if (line[c] != '1') break;
        return {i, lines.start(i) + c, static_cast<int>(c)};
      }
    }
  }
  return {};
}

void BM_ChangeToDiagnostics(benchmark::State& state, const ReferenceOptions& options) {
  const std::string text = generate_reference(options).text;
  CodeDigit digit = first_implication(text);
  if (digit.line < 0) {
    state.SkipWithError("no implication line");
    return;
  }
  std::string edited = text;
  edited[digit.at] = '3';
  const std::string uri = "file:///nonexistent/rfb1.tex";
  LanguageServer server;
  server.handle(message("initialize", Json::object(), 0).dump());
  server.handle(message("textDocument/didOpen",
                        {{"textDocument",
                          {{"uri", uri}, {"languageId", "tex"}, {"version", 1}, {"text", text}}}})
                    .dump());
  int version = 1;
  // A change to `now`, answered as the server answers it: the
  // diagnostics' message written out.
  auto change = [&](const std::string& now) {
    ++version;
    std::string body =
        message("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", Json::array({{{"text", now}}})}})
            .dump();
    std::size_t bytes = 0;
    for (const std::string& answer : server.handle(body)) bytes += answer.size();
    return bytes;
  };
  std::size_t published = 0;
  for (auto _ : state) published = change(edited);
  // Each measured change follows one back to the file's text, so that
  // every run reads anew.
  double change_ms = 1e30;
  for (int i = 0; i < 3; ++i) {
    change(text);
    change_ms = std::min(change_ms, best_ms(1, [&] { change(edited); }));
  }
  double check_ms = best_ms(3, [&] {
    std::ostringstream out;
    run_check("rfb1.tex", FileText{OpenStatus::opened, edited}, CheckOptions{}, out);
  });
  std::string hover =
      message("textDocument/hover",
              {{"textDocument", {{"uri", uri}}},
               {"position", {{"line", digit.line}, {"character", digit.character}}}},
              1)
          .dump();
  double hover_ms = best_ms(3, [&] { server.handle(hover); });
  state.counters["change_ms"] = change_ms;
  state.counters["check_ms"] = check_ms;
  state.counters["change_over_check"] = change_ms / check_ms;
  state.counters["change_bound_ms"] = kChangeBoundMs;
  state.counters["hover_ms"] = hover_ms;
  state.counters["published_MB"] = static_cast<double>(published) / 1e6;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ChangeToDiagnostics, sparse, sparse_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChangeToDiagnostics, layered, layered_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChangeToDiagnostics, chain, chain_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChangeToDiagnostics, densest_chain, densest_chain_file())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
