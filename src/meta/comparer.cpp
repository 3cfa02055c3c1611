// Evaluating and reading availability conditions.
#include "meta/comparer.h"

#include "framework/config.h"
#include "framework/item_kind_setting.h"
#include "meta/reference.h"
#include "profile/current_user.h"

namespace chipfall {

// Evaluates a condition by fetching two integers and comparing them, and reads such conditions
// from configuration. GetResult calls Get on both sides at each evaluation, so item counts and
// reference values are looked up anew and no result is kept. Configure passes the a and b children
// to the matching Value, which checks the names its source depends on.
int Comparer::Value::Get() const {
  switch (source) {
    case Source::Number:
      return value;
    case Source::Item:
      return CurrentUser::main ? CurrentUser::main->GetItem(compareItemID) : 0;
    case Source::Reference:
      return Reference::Get(reference);
  }
  return 0;
}

bool Comparer::Value::Configure(Config& c) {
  bool ok = true;
  c.Enum("source", source,
         {{"Number", Source::Number}, {"Item", Source::Item}, {"Reference", Source::Reference}});
  c.Value("value", value);
  c.Value("reference", reference);
  std::string item;
  c.Value("item", item);
  // The item name is resolved only for an Item source, so a Number or Reference value may leave it
  // out.
  if (source == Source::Item) {
    if (auto id = ItemKindOrFail(c, item))
      compareItemID = *id;
    else
      ok = false;
  }
  // Checked while reading, because Get has no way to report a name the table lacks.
  if (source == Source::Reference && !Reference::table().count(reference)) {
    std::string known;
    for (auto& [n, f] : Reference::table()) known += (known.empty() ? "" : ", ") + n;
    c.Fail("\"" + reference + "\" is not a reference value (known: " + known + ")");
    ok = false;
  }
  return ok;
}

bool Comparer::GetResult() const {
  int a = valueA.Get(), b = valueB.Get();
  switch (comparionOperator) {
    case Operator::Less:
      return a < b;
    case Operator::Greater:
      return a > b;
    case Operator::Equal:
      return a == b;
    case Operator::EqualLess:
      return a <= b;
    case Operator::EqualGreater:
      return a >= b;
  }
  return false;
}

bool Comparer::Configure(Config& c) {
  bool ok = true;
  c.Enum("operator", comparionOperator,
         {{"Less", Operator::Less},
          {"Greater", Operator::Greater},
          {"Equal", Operator::Equal},
          {"EqualLess", Operator::EqualLess},
          {"EqualGreater", Operator::EqualGreater}});
  // The &= still runs Configure when ok is already false, so a problem in a does not hide one in
  // b.
  c.ForEachChild("a", [&](Config& v) { ok &= valueA.Configure(v); });
  c.ForEachChild("b", [&](Config& v) { ok &= valueB.Configure(v); });
  return ok;
}

}  // namespace chipfall
