/*
 * Lists the commands in one constant table and hands it out as a span. Each row joins an argument
 * type with the functions that add and run the command, and the template refuses functions that do
 * not fit the type.
 */
#include "kestan/commands/command_table.h"

#include "kestan/commands/export_command.h"
#include "kestan/commands/form_command.h"
#include "kestan/commands/help_command.h"
#include "kestan/commands/models_command.h"
#include "kestan/commands/open_command.h"
#include "kestan/commands/refs_command.h"
#include "kestan/commands/search_command.h"
#include "kestan/commands/site_command.h"
#include "kestan/commands/why_command.h"

namespace {

// The rows hold plain function pointers; a command's arguments are created only when its add is
// called.
constexpr KestanCommand kCommands[] = {
    command_row<HelpArguments, add_help_command, run_help_command>(),
    command_row<WhyArguments, add_why_command, run_why_command>(),
    command_row<FormArguments, add_form_command, run_form_command>(),
    command_row<SearchArguments, add_search_command, run_search_command>(),
    command_row<RefsArguments, add_refs_command, run_refs_command>(),
    command_row<OpenArguments, add_open_command, run_open_command>(),
    command_row<ModelsArguments, add_models_command, run_models_command>(),
    command_row<ExportArguments, add_export_command, run_export_command>(),
    command_row<SiteArguments, add_site_command, run_site_command>(),
};

}  // namespace

// The array has static storage, so the span stays valid throughout the run.
std::span<const KestanCommand> kestan_commands() { return kCommands; }
