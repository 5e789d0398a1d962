/*
 * Formats table 1 and table 2 as text and hands both to one replacement of the pair.
 */
#include "builder/table_output.h"

#include "common/table_file.h"

ReplacementOutcome write_table_pair(const std::filesystem::path& folder, const CodeTable& im,
                                    const NumberTable& r1, const ReplacementOptions& options) {
  return replace_pair(folder, format_code_table(im), format_number_table(r1), options);
}
