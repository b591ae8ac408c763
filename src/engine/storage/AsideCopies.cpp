#include "engine/storage/AsideCopies.h"

namespace engine {

namespace fs = std::filesystem;

fs::path AsidePath(const fs::path& file, int n) {
  fs::path aside = file;
  aside += n <= 1 ? ".bad" : ".bad." + std::to_string(n);
  return aside;
}

fs::path KeepAside(const fs::path& file, AsideMode mode, std::error_code& error) {
  error.clear();
  // The new copy is made under a name of its own first, so a failure leaves the older copies alone.
  fs::path fresh = file;
  fresh += ".bad.new";
  if (mode == AsideMode::Move)
    fs::rename(file, fresh, error);
  else
    fs::copy_file(file, fresh, fs::copy_options::overwrite_existing, error);
  if (error) return {};

  std::error_code ignored;
  fs::remove(AsidePath(file, kAsideCopies), ignored);
  for (int n = kAsideCopies - 1; n >= 1; --n)
    if (fs::exists(AsidePath(file, n), ignored))
      fs::rename(AsidePath(file, n), AsidePath(file, n + 1), ignored);
  const fs::path newest = AsidePath(file, 1);
  fs::rename(fresh, newest, error);
  return error ? fs::path() : newest;
}

}  // namespace engine
