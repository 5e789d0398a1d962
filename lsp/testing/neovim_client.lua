-- Neovim as the keeper's editor, driving `tabfill --lsp` as a real client
-- does: a copy of the sample's rfb1.tex with a planted contradiction is
-- opened, the diagnostics that arrive are checked (line, severity,
-- message), the planted line is removed and the diagnostics must clear,
-- an entry line is hovered, and the server must end with status 0 when
-- the client stops it. Run by neovim_client_test.sh, which sets TABFILL,
-- SAMPLE and FOLDER; any failure ends Neovim with status 1.

local tabfill = os.getenv('TABFILL')
local sample = os.getenv('SAMPLE')
local folder = os.getenv('FOLDER')

-- The planted line: 2 implies 3 (line 37) and 3 implies 4 (line 38)
-- contradict it.
local planted_line = 39
local planted = '\\+2&4&3&\\ref{Planted 2026}\\cr'

local function check(condition, what)
  if not condition then error(what, 0) end
end

local function show(value) return vim.inspect(value) end

local function errors(buf)
  return vim.diagnostic.get(buf, { severity = vim.diagnostic.severity.ERROR })
end

local function run()
  local lines = {}
  for line in io.lines(sample .. '/rfb1.tex') do table.insert(lines, line) end
  table.insert(lines, planted_line, planted)
  local copy = folder .. '/rfb1.tex'
  local file = assert(io.open(copy, 'w'))
  file:write(table.concat(lines, '\n') .. '\n')
  file:close()

  -- The forms' names and statements beside it, for the hover.
  local forms = assert(io.open(folder .. '/forms.tex', 'w'))
  forms:write('\\form{3}{W} Every set can be well ordered.\n\\form{4}{O} Every set can be ordered.\n')
  forms:close()

  vim.cmd('edit ' .. vim.fn.fnameescape(copy))
  local buf = vim.api.nvim_get_current_buf()
  local exit_code
  local client_id = vim.lsp.start_client({
    name = 'tabfill',
    cmd = { tabfill, '--lsp' },
    root_dir = folder,
    on_exit = function(code) exit_code = code end,
  })
  check(client_id, 'the client did not start')
  check(vim.lsp.buf_attach_client(buf, client_id), 'the client did not attach')

  check(vim.wait(10000, function() return #errors(buf) > 0 end, 20),
        'no error arrived: ' .. show(vim.diagnostic.get(buf)))
  local found = errors(buf)
  check(#found == 1, 'one error expected: ' .. show(found))
  check(found[1].lnum == planted_line - 1 and found[1].col == 2,
        'the error is not at the planted line: ' .. show(found[1]))
  check(found[1].message == '2 does not imply 4 in ZF (code 3) is contradicted by a chain '
        .. 'of 2 implications from 2 to 4', 'message: ' .. show(found[1].message))
  local warnings = vim.diagnostic.get(buf, { severity = vim.diagnostic.severity.WARN })
  check(#warnings == 1 and warnings[1].lnum == 119
        and warnings[1].message:find('open question 34,36 (code 7) is settled', 1, true),
        'the settled open question: ' .. show(warnings))

  -- The planted line removed in the editor: the text as edited, not as
  -- saved, loses its error.
  vim.api.nvim_buf_set_lines(buf, planted_line - 1, planted_line, true, {})
  check(vim.wait(10000, function() return #errors(buf) == 0 end, 20),
        'the error stayed after the edit: ' .. show(errors(buf)))

  local uri = vim.uri_from_bufnr(buf)
  local function hover(line, character)
    local answers = vim.lsp.buf_request_sync(buf, 'textDocument/hover', {
      textDocument = { uri = uri },
      position = { line = line, character = character },
    }, 5000)
    check(answers and answers[client_id], 'no hover answer')
    local answer = answers[client_id]
    check(answer.err == nil and answer.result, 'hover failed: ' .. show(answer))
    return answer.result.contents.value
  end

  -- Hover on line 38, "\+3&4&1&...": on its second field form 4's name
  -- and statement; on its reference the pair's status, what the line adds
  -- and both forms' names.
  check(hover(37, 4) == 'form 4: O\n\nEvery set can be ordered.',
        'hover on the form number: ' .. show(hover(37, 4)))
  local value = hover(37, 12)
  check(value == 'form 3 implies form 4\nThis line settles 12 pairs that the other lines do not: '
        .. '2,4 2,5 3,4 3,5 17,4 and 7 more\nform 3: W\nform 4: O', 'hover text: ' .. show(value))

  vim.lsp.stop_client(client_id)
  check(vim.wait(5000, function() return exit_code ~= nil end, 20), 'the server did not end')
  check(exit_code == 0, 'the server ended with ' .. show(exit_code))
end

local ok, failure = pcall(run)
if ok then
  vim.cmd('qall!')
else
  io.stderr:write('neovim_client.lua: ' .. tostring(failure) .. '\n')
  vim.cmd('cquit 1')
end
