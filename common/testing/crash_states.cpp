#include "common/testing/crash_states.h"

#include <map>

namespace {

using Kind = FileOperation::Kind;

// A file's contents: what is on the disk, and what the program wrote.
struct Inode {
  std::string durable;
  std::string written;
};

// A change of the folder's entries not yet synced, with the file it is about.
struct EntryChange {
  FileOperation operation;
  size_t inode;
};

// The folder as the program saw it when it stopped, and what of that is on
// the disk for sure.
struct Model {
  std::vector<Inode> inodes;
  std::map<std::string, size_t> durable;  // name -> inode
  std::map<std::string, size_t> seen;
  std::vector<EntryChange> unsynced;
};

Model run(const Files& before, const std::vector<FileOperation>& done) {
  Model m;
  for (const auto& [name, bytes] : before) {
    m.durable[name] = m.seen[name] = m.inodes.size();
    m.inodes.push_back({bytes, bytes});
  }
  for (const FileOperation& op : done) {
    switch (op.kind) {
      case Kind::create:
        m.seen[op.path] = m.inodes.size();
        m.inodes.push_back({});
        m.unsynced.push_back({op, m.seen[op.path]});
        break;
      case Kind::write:
        m.inodes[m.seen.at(op.path)].written += op.bytes;
        break;
      case Kind::sync_file: {
        Inode& inode = m.inodes[m.seen.at(op.path)];
        inode.durable = inode.written;
        break;
      }
      case Kind::sync_folder:
        for (const EntryChange& change : m.unsynced) {
          const FileOperation& c = change.operation;
          if (c.kind == Kind::create) m.durable[c.path] = change.inode;
          if (c.kind == Kind::rename) {
            m.durable.erase(c.path);
            m.durable[c.to] = change.inode;
          }
          if (c.kind == Kind::remove) m.durable.erase(c.path);
        }
        m.unsynced.clear();
        break;
      case Kind::rename:
        m.unsynced.push_back({op, m.seen.at(op.path)});
        m.seen[op.to] = m.seen.at(op.path);
        m.seen.erase(op.path);
        break;
      case Kind::remove:
        m.unsynced.push_back({op, m.seen.at(op.path)});
        m.seen.erase(op.path);
        break;
    }
  }
  return m;
}

// How many ways an unsynced entry change may have reached the disk.
size_t ways(const EntryChange& change) { return change.operation.kind == Kind::rename ? 3 : 2; }

// The entries after the unsynced changes, each as `choice` says: 0 lost,
// 1 done, 2 (a rename) done with the old name left too.
std::map<std::string, size_t> entries(const Model& m, const std::vector<size_t>& choice) {
  std::map<std::string, size_t> dir = m.durable;
  for (size_t i = 0; i < m.unsynced.size(); ++i) {
    const FileOperation& c = m.unsynced[i].operation;
    size_t inode = m.unsynced[i].inode;
    if (choice[i] == 0) continue;
    if (c.kind == Kind::create) dir[c.path] = inode;
    if (c.kind == Kind::rename) {
      auto from = dir.find(c.path);
      if (choice[i] == 1 && from != dir.end() && from->second == inode) dir.erase(from);
      dir[c.to] = inode;
    }
    if (c.kind == Kind::remove) {
      auto at = dir.find(c.path);
      if (at != dir.end() && at->second == inode) dir.erase(at);
    }
  }
  return dir;
}

// Counts through every choice of `limits`, the first digit fastest; false
// once all are done.
bool next(std::vector<size_t>& digits, const std::vector<size_t>& limits) {
  for (size_t i = 0; i < digits.size(); ++i) {
    if (++digits[i] < limits[i]) return true;
    digits[i] = 0;
  }
  return false;
}

void add_states(const Model& m, std::set<Files>& states) {
  std::vector<size_t> change_limits;
  for (const EntryChange& change : m.unsynced) change_limits.push_back(ways(change));
  std::vector<size_t> changes(change_limits.size(), 0);
  do {
    std::map<std::string, size_t> dir = entries(m, changes);
    // Each file whose data is not all synced: dropped, cut in half, whole.
    std::vector<size_t> open;
    for (const auto& [name, inode] : dir) {
      if (m.inodes[inode].durable != m.inodes[inode].written) open.push_back(inode);
    }
    std::vector<size_t> data_limits(open.size(), 3), data(open.size(), 0);
    do {
      std::map<size_t, std::string> bytes;
      for (size_t i = 0; i < open.size(); ++i) {
        const Inode& inode = m.inodes[open[i]];
        size_t tail = inode.written.size() - inode.durable.size();
        size_t kept = data[i] == 0 ? 0 : data[i] == 1 ? tail / 2 : tail;
        bytes[open[i]] = inode.written.substr(0, inode.durable.size() + kept);
      }
      Files state;
      for (const auto& [name, inode] : dir) {
        auto chosen = bytes.find(inode);
        state[name] = chosen != bytes.end() ? chosen->second : m.inodes[inode].durable;
      }
      states.insert(state);
    } while (next(data, data_limits));
  } while (next(changes, change_limits));
}

}  // namespace

std::set<Files> crash_states(const Files& before, const std::vector<FileOperation>& done) {
  std::set<Files> states;
  for (size_t prefix = 0; prefix <= done.size(); ++prefix) {
    add_states(run(before, {done.begin(), done.begin() + prefix}), states);
  }
  return states;
}
