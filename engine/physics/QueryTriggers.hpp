#pragma once

namespace dw {

// Whether a physics query reports trigger colliders or only solid ones.
enum class QueryTriggers { Hit, Ignore };

}  // namespace dw
