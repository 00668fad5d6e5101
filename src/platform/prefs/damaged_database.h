#pragma once
// A damaged preference database is never deleted: it is moved aside, journals and all, so a
// fresh one can take its place and the old file stays for whoever wants to look at it.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Renames `file` to "<file>.damaged-<UTC time>" (with a counter if that exists) and moves or
// removes its "-wal", "-shm" and "-journal" companions, which must never be replayed onto a new
// file. Returns the new path of the main file, or nullopt with `*error` filled.
std::optional<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file,
                                                             std::string* error);

}  // namespace platform
