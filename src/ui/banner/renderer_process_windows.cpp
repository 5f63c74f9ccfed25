// The renderer is not watched here.
#include "renderer_process.h"

namespace tallivo::banner {

bool RendererWatched() { return false; }

long long ResidentBytes(long long) { return 0; }

std::optional<long long> CpuMilliseconds(long long) { return std::nullopt; }

bool KillRenderer(long long) { return false; }

}  // namespace tallivo::banner
