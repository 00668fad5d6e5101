/*
 * Looks up each type for the side effect of registering it and discards the result.
 */
#include "frontend/loading/loading_types.h"

#include "frontend/loading/dont_destroy_on_load.h"
#include "frontend/loading/loading.h"

namespace frontend {

void RegisterLoadingTypes() {
  (void)engine::TypeOf<Loading>();
  (void)engine::TypeOf<DontDestroyOnLoad>();
}

}  // namespace frontend
