// TEMPORARY: replaced by the presentation branch.
#pragma once
namespace chipfall {
class CPanel {
 public:
  static int uiAnimation() { return 0; }
};
}  // namespace chipfall
