// Input reader and model set-up.
#pragma once

namespace kela1 {
void kela1();
}  // namespace kela1

namespace kela2 {
void kela2();
}  // namespace kela2
