// Validation of level documents, shared by the designer tools and the game's level loading.
#include "level/level_check.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "framework/utf8.h"
#include "level/level_design.h"
#include "level/level_format_error.h"
#include "level/level_xml.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

/// The shape of the document before it is read: one root element, no nesting deeper than a
/// level needs, no huge values. Reading is skipped when this fails, so nothing recurses or
/// allocates on a hostile document.
bool CheckShape(const XmlDocument& doc, std::vector<std::string>& out) {
  // Extra roots and long values only clear this flag, so one pass can report both kinds, while too
  // deep nesting returns false at once.
  bool ok = true;
  int roots = 0;
  for (pugi::xml_node c = doc.doc.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    // Only the second root is reported, so a text with five root elements gives one message and
    // not four. Comments and other non-element nodes beside the root do not count.
    if (++roots == 2) {
      out.push_back(doc.Where(c) + ": a second document <" + EscapedText(c.name()) +
                    "> follows the first; a level file holds one <level>");
      ok = false;
    }
  }
  // Set by the first long value and tested on entry to `tooLong`, which keeps the output to one
  // such message per document however many values are over the limit.
  bool longValue = false;
  auto tooLong = [&](const pugi::xml_node& n, const std::string& what, size_t bytes) {
    if (longValue) return;
    longValue = true;
    ok = false;
    out.push_back(doc.Where(n) + ": " + what + " is " + std::to_string(bytes) +
                  " bytes long; the limit is " + std::to_string(LevelLimits::maxValueBytes));
  };
  // An iterative walk: the depth is unbounded until it is checked here.
  pugi::xml_node n = doc.doc.first_child();
  // Depth 1 is a node directly under the document. Going to a first child adds one and going up to
  // a parent takes one off, so `depth` matches the level of `n` at the top of each round.
  int depth = 1;
  while (n) {
    if (n.type() == pugi::node_element) {
      // With the limit at 16, sixteen elements inside each other pass and the seventeenth stops
      // the walk, so nothing below it is visited.
      if (depth > LevelLimits::maxDepth) {
        out.push_back(doc.Where(n) + ": elements nest more than " +
                      std::to_string(LevelLimits::maxDepth) + " deep");
        return false;
      }
      for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        size_t bytes = std::char_traits<char>::length(a.value());
        // The limit itself is allowed: a value of 16384 bytes passes and one of 16385 is reported.
        // Bytes are counted, not characters, so text outside ASCII reaches the limit with fewer
        // characters.
        if (bytes > LevelLimits::maxValueBytes)
          tooLong(n,
                  "attribute \"" + EscapedText(a.name()) + "\" of <" + EscapedText(n.name()) + ">",
                  bytes);
      }
    } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      size_t bytes = std::char_traits<char>::length(n.value());
      // A text node has no name of its own to show, so the message points at the element that
      // holds it.
      if (bytes > LevelLimits::maxValueBytes) tooLong(n.parent(), "a text", bytes);
    }
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    // At a leaf, climb until some ancestor has a next sibling to go on with. After the last `c` of
    // a slot this goes up one step to the slot, and the line after the loop moves to the next
    // slot. Reaching the document node means the tree is finished; `n` then becomes null, which
    // ends both loops.
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == doc.doc) n = pugi::xml_node();
    }
    if (n) n = n.next_sibling();
  }
  return ok;
}

class LevelChecker {
 public:
  LevelChecker(const XmlDocument& doc, const LevelCheckHooks& hooks, std::vector<std::string>& out)
      : doc_(doc), hooks_(hooks), out_(out) {}

  // Runs on a design that was already read from `root`, so values are compared here and not parsed
  // for errors. It goes on after a problem and gathers as many as it can; `sized` and `inside`
  // hold back the later steps that need a sound board.
  void Check(const pugi::xml_node& root, const LevelDesign& design) {
    CheckTemplate(root, "type", "level rule", hooks_.isRuleTemplate);
    CheckTemplate(root, "bonus", "completion bonus", hooks_.isBonusTemplate);

    if (design.number < 1)
      Problem(root, "level number " + std::to_string(design.number) + " is not 1 or more");
    if (design.movesCount < 1)
      Problem(root, "moves " + std::to_string(design.movesCount) + " is not 1 or more");
    if (design.colorCount < 1 || design.colorCount > 6)
      Problem(root, "colour count " + std::to_string(design.colorCount) + " is not 1..6");
    bool sized = CheckSize(root, "width", design.width());
    // `&=` does not short-circuit as `&&` would, so a board with both a bad width and a bad height
    // gets both messages.
    sized &= CheckSize(root, "height", design.height());
    if (design.deep) {
      // A deep level's area takes its height from `deepHeight`, so a value above the limit counts
      // as an unsound size and turns off the placement and gravity checks.
      if (design.deepHeight > LevelDesign::maxDeepHeight) {
        Problem(root, "deep height " + std::to_string(design.deepHeight) + " is above " +
                          std::to_string(LevelDesign::maxDeepHeight));
        sized = false;
      }
      // This case is reported but leaves `sized` true. A deep height of 0 on a board of height 5
      // therefore gets here with an area of no height, which is why the slot loop tests the area's
      // size again.
      if (design.deepHeight < design.height())
        Problem(root, "deep height " + std::to_string(design.deepHeight) +
                          " is below the board height " + std::to_string(design.height()));
    }

    pugi::xml_node goals = root.child("goals");
    size_t goalCount = 0;
    for (pugi::xml_node g : goals.children()) {
      if (!level_xml::IsElement(g)) continue;
      // Goals past the limit are counted but not examined. Twenty goals give the findings of the
      // first sixteen and then one message that names the full count of 20.
      if (++goalCount > LevelLimits::maxGoals) continue;
      CheckTemplate(g, "type", "goal", hooks_.isGoalTemplate);
      // The design holds one goal for each element child, in document order, so the element
      // counted as number 3 is `design.goals[2]`. The comparison keeps the index within the list.
      if (hooks_.checkGoal && goalCount - 1 < design.goals.size())
        for (const std::string& problem : hooks_.checkGoal(design, goalCount - 1))
          Problem(g, problem);
    }
    if (goalCount > LevelLimits::maxGoals)
      Problem(goals, std::to_string(goalCount) + " goals; a level has at most " +
                         std::to_string(LevelLimits::maxGoals));
    pugi::xml_node extensions = root.child("extensions");
    size_t extensionCount = 0;
    for (pugi::xml_node x : extensions.children()) {
      if (!level_xml::IsElement(x)) continue;
      if (++extensionCount > LevelLimits::maxExtensions) continue;
      // Such an element still counts towards the limit, although the design has no entry for it.
      if (!x.attribute("type"))
        Problem(x, "an extension without a \"type\" is ignored");
      else
        CheckTemplate(x, "type", "extension", hooks_.isExtensionTemplate);
    }
    if (extensionCount > LevelLimits::maxExtensions)
      Problem(extensions, std::to_string(extensionCount) + " extensions; a level has at most " +
                              std::to_string(LevelLimits::maxExtensions));

    ::chipfall::area whole = design.area();
    // Maps each position to the line of its first slot. `emplace` leaves an existing entry alone,
    // so a third slot on the same position is also compared with the first one's line.
    std::unordered_map<int2, int> seen;
    pugi::xml_node slots = root.child("slots");
    bool inside = true;
    for (pugi::xml_node s : slots.children()) {
      if (!level_xml::IsElement(s)) continue;
      int2 p = int2::Parse(s.attribute("position").value());  // read once already: parses
      auto [it, fresh] = seen.emplace(p, doc_.LineOf(s));
      if (!fresh)
        Problem(s, "a second slot at " + p.ToString() + " (the first is at line " +
                       std::to_string(it->second) + ")");
      // A board without a size has no area to name (its size is reported already).
      bool hasArea = whole.size.x > 0 && whole.size.y > 0;
      // One slot outside the area, or an area without a size, clears `inside` for the whole level.
      // Big pieces and gravity depend on the full slot layout, so they are then left unjudged.
      if (!hasArea || !whole.IsItInclude(p)) {
        inside = false;
        if (hasArea)
          Problem(s, "slot " + p.ToString() + " lies outside the level's area " +
                         int2::zero.ToString() + " to " +
                         int2(whole.right(), whole.up()).ToString());
      }
      int blocks = 0;
      // The kinds judge a placement only on a board whose size and slots are sound.
      bool placed = sized && hasArea && whole.IsItInclude(p);
      for (pugi::xml_node c : s.children("c")) {
        CheckPiece(c, p, design, placed);
        // A block is recognised by the type listed in the document, not by its template. The
        // counter moves only for blocks, and the test for exactly 2 gives one message per slot
        // even when three or more stand there.
        if (c.attribute("type").as_int() == static_cast<int>(SlotContent::Type::Block) &&
            ++blocks == 2)
          Problem(c, "a second block in the slot " + p.ToString() +
                         ": only one block stands in a slot");
      }
    }
    // Slots outside the area were also entered in `seen`, so this means that the document has no
    // slot elements and not that none of them is usable.
    if (seen.empty()) Problem(slots, "the level has no slots");
    // A missing `bigObjects` element gives a null node, whose child range is empty. A big piece
    // may reach over several slots, so its placement is judged only when all slots lie inside the
    // area, a stricter condition than for the pieces in a slot.
    for (pugi::xml_node b : root.child("bigObjects").children())
      if (level_xml::IsElement(b))
        CheckPiece(b.child("c"), int2::Parse(b.attribute("position").value()), design,
                   sized && inside);
    // The search walks over the area and looks up slots by position, so it needs a bounded size
    // and no slot outside it.
    if (sized && inside) CheckGravity(extensions, design);
  }

 private:
  // Each call makes the list longer, and `ReadCheckedLevel` refuses a level whose list has grown.
  // There is no milder grade: whatever is reported here keeps the level from being used.
  void Problem(const pugi::xml_node& node, const std::string& message) {
    out_.push_back(doc_.Where(node) + ": " + message);
  }

  bool CheckSize(const pugi::xml_node& root, const char* what, int value) {
    if (value >= LevelDesign::minSize && value <= LevelDesign::maxSize) return true;
    Problem(root, std::string("board ") + what + " " + std::to_string(value) + " is not " +
                      std::to_string(LevelDesign::minSize) + ".." +
                      std::to_string(LevelDesign::maxSize));
    return false;
  }

  void CheckTemplate(const pugi::xml_node& node, const char* attribute, const char* family,
                     const std::function<bool(const Template&)>& isFamily) {
    // A missing attribute reads as an empty string, so it gets the same message as an attribute
    // that is present but empty.
    std::string name = node.attribute(attribute).value();
    if (name.empty()) {
      Problem(node, std::string("\"") + attribute + "\" names no " + family + " template");
      return;
    }
    // The three outcomes exclude each other: no name, a name that is not registered, or a
    // registered template of another family. The family test needs the template itself, so it
    // comes last, and it is skipped when its hook is unset.
    const Template* t = Content::GetTemplate(name);
    if (!t)
      Problem(node,
              std::string("no ") + family + " template is named \"" + EscapedText(name) + "\"");
    else if (isFamily && !isFamily(*t))
      Problem(node, "template \"" + EscapedText(name) + "\" is not a " + family);
  }

  void CheckPiece(const pugi::xml_node& c, int2 position, const LevelDesign& design, bool placed) {
    std::string name = c.attribute("name").value();
    // A missing or non-numeric type reads as 0. A value outside 0..3 is reported and the checks
    // still go on, so type 7 on a known piece can also produce the mismatch message below.
    int type = c.attribute("type").as_int();
    if (type < 0 || type > 3) Problem(c, "piece type " + std::to_string(type) + " is not 0..3");
    if (hooks_.isPieceTemplate && !hooks_.isPieceTemplate(name)) {
      Problem(c, "no piece template is named \"" + EscapedText(name) + "\"");
      // The later hooks work from the template name, so they are not asked about a name that the
      // first hook has rejected.
      return;
    }
    if (hooks_.contentTypeOf) {
      SlotContent::Type actual = hooks_.contentTypeOf(name);
      if (actual != SlotContent::Type::Unknown && static_cast<int>(actual) != type)
        Problem(c, "piece \"" + EscapedText(name) + "\" is listed with type " +
                       std::to_string(type) + " but is of type " +
                       std::to_string(static_cast<int>(actual)));
    }
    if (placed && hooks_.checkPiece) {
      SlotContent entry = SlotContent::Deserialize(c, &doc_);  // read once already: parses
      for (const std::string& problem : hooks_.checkPiece(entry, position, design))
        Problem(c, problem);
    }
  }

  /// Falling targets as the board computes them (walls cut straight links, holes are passed
  /// through), then a search for a cycle: pieces on one would fall round it for ever.
  void CheckGravity(const pugi::xml_node& extensions, const LevelDesign& design) {
    // A set of positions makes the neighbour lookups below independent of the number of slots.
    std::unordered_set<int2> slots;
    for (const SlotSettings& s : design.slots) slots.insert(s.position);
    std::unordered_set<int2> bottomWalls, leftWalls;
    const LevelExtensionInfo* gravity = nullptr;
    pugi::xml_node gravityNode = extensions;
    // The design keeps the extensions that have a type, in document order.
    size_t index = 0;
    for (pugi::xml_node x : extensions.children()) {
      // Elements and `design.extensions` are walked in step. The index must advance for exactly
      // the elements that the design kept; counting one without a type would pair every later
      // element with the wrong entry. It also advances before the template test, so an entry
      // without a template does not shift the rest.
      if (!level_xml::IsElement(x) || !x.attribute("type")) continue;
      if (index >= design.extensions.size()) break;
      const LevelExtensionInfo& info = design.extensions[index++];
      const Template* t = info.template_.get();
      if (!t) continue;
      if (hooks_.isWallExtension && hooks_.isWallExtension(*t)) {
        for (const SlotExtension& e : info) {
          auto on = [&](const char* name) {
            const LevelParameter* p = FindParameter(e.parameters, name);
            return p && p->Bool();
          };
          // A wall is stored once, under one of the two slots it parts: "h" is the bottom edge of
          // its coordinate and "v" the left edge. Walls of several extensions add up in the same
          // sets.
          if (on("h")) bottomWalls.insert(e.coord);
          if (on("v")) leftWalls.insert(e.coord);
        }
      }
      if (hooks_.isGravityExtension && hooks_.isGravityExtension(*t)) {
        // With several gravity extensions the last one in the document replaces the earlier ones,
        // and its element is where a loop is reported.
        gravity = &info;
        gravityNode = x;
      }
    }
    const ::chipfall::area whole = design.area();
    // Top and right edges have no entries of their own, so they are looked up as the bottom edge
    // of the slot above and the left edge of the slot to the right.
    auto walled = [&](int2 c, Side d) {
      switch (d) {
        case Side::Top:
          return bottomWalls.count(c + Side::Top) > 0;
        case Side::Bottom:
          return bottomWalls.count(c) > 0;
        case Side::Left:
          return leftWalls.count(c) > 0;
        case Side::Right:
          return leftWalls.count(c + Side::Right) > 0;
        default:
          return false;
      }
    };
    // Gives the slot that a piece at `c` reaches in direction `d`, if there is one. A direct
    // neighbour is the target unless a wall lies between. Otherwise the walk steps over holes and
    // ignores walls: with the next slot three steps away, the first two steps find nothing and the
    // third is returned. The walk ends once it has left the area.
    auto target = [&](int2 c, Side d) -> std::optional<int2> {
      int2 next = c + d;
      if (slots.count(next)) return walled(c, d) ? std::nullopt : std::optional<int2>(next);
      for (int2 p = c; whole.IsItInclude(p);) {
        p += Utils::ToInt2(d);
        if (slots.count(p)) return p;
      }
      return std::nullopt;
    };
    std::unordered_map<int2, std::vector<int2>> edges;
    for (const SlotSettings& s : design.slots) {
      std::vector<Side> directions;
      // Without a gravity extension every slot falls to the bottom, which cannot loop because each
      // link leads the same way. With one, a slot may have several directions, and a slot it does
      // not list has none and so ends a path.
      if (!gravity) {
        directions.push_back(Side::Bottom);
      } else if (const SlotExtension* e = FindSlot(*gravity, s.position)) {
        for (auto [name, side] :
             {std::pair{"Right", Side::Right}, std::pair{"Top", Side::Top},
              std::pair{"Left", Side::Left}, std::pair{"Bottom", Side::Bottom}}) {
          const LevelParameter* p = FindParameter(e->parameters, name);
          if (p && p->Bool()) directions.push_back(side);
        }
      }
      // Creates an entry even for a slot that leads nowhere. `FindCycle` reads the lists with
      // `at`, which would throw for a position without one.
      auto& out = edges[s.position];
      for (Side d : directions)
        if (auto to = target(s.position, d)) out.push_back(*to);
    }
    if (auto loop = FindCycle(design, edges)) {
      std::string path;
      for (int2 p : *loop) path += (path.empty() ? "" : " -> ") + p.ToString();
      Problem(gravityNode, "gravity loops: " + path + "; pieces there would never settle");
    }
  }

  static const SlotExtension* FindSlot(const LevelExtensionInfo& info, int2 p) {
    for (const SlotExtension& e : info)
      if (e.coord == p) return &e;
    return nullptr;
  }

  /// The first cycle in slot order, as the slots along it and the first one again.
  static std::optional<std::vector<int2>> FindCycle(
      const LevelDesign& design, const std::unordered_map<int2, std::vector<int2>>& edges) {
    // `Fresh` must stay first: `state[...]` creates a missing entry with value 0, and that has to
    // mean not visited. `Open` slots are on the current path; `Done` slots were followed to the
    // end without finding a cycle.
    enum State { Fresh, Open, Done };
    std::unordered_map<int2, State> state;
    for (const SlotSettings& start : design.slots) {
      if (state[start.position] != Fresh) continue;
      // An explicit stack of (slot, next edge to follow).
      std::vector<std::pair<int2, size_t>> stack{{start.position, 0}};
      state[start.position] = Open;
      while (!stack.empty()) {
        // These are references into the stack, so they must not be used after `pop_back` or
        // `emplace_back`. The edge counter is therefore advanced before a push, and the state is
        // set before the pop.
        auto& [at, next] = stack.back();
        const std::vector<int2>& out = edges.at(at);
        if (next >= out.size()) {
          state[at] = Done;
          stack.pop_back();
          continue;
        }
        int2 to = out[next++];
        State& s = state[to];
        // An edge back to a slot on the current path closes a cycle. With A, B, C on the stack and
        // C leading to B, the part from B onwards is copied and B is added again, giving B, C, B;
        // A only leads into the loop and is left out.
        if (s == Open) {
          std::vector<int2> loop;
          size_t i = 0;
          while (stack[i].first != to) ++i;
          for (; i < stack.size(); ++i) loop.push_back(stack[i].first);
          loop.push_back(to);
          return loop;
        }
        // A `Done` target is passed over, so each slot is pushed at most once and the search stays
        // linear in slots and edges.
        if (s == Fresh) {
          s = Open;
          stack.emplace_back(to, 0);
        }
      }
    }
    return std::nullopt;
  }

  // All three are borrowed, so the checker must not outlive the document, the hooks or the list it
  // was made with.
  const XmlDocument& doc_;
  const LevelCheckHooks& hooks_;
  std::vector<std::string>& out_;
};

}  // namespace

// Works in four stages: parse the XML, check its shape, read the design, check the design. A
// failure in one stage ends the work there, because the next stage relies on its result, so a
// document with broken XML says nothing about its goals or slots.
std::shared_ptr<LevelDesign> ReadCheckedLevel(const std::string& text, const std::string& source,
                                              const LevelCheckHooks& hooks,
                                              std::vector<std::string>& problems) {
  XmlDocument doc;
  try {
    doc = LoadXmlText(text, source);
  } catch (const XmlError& e) {
    problems.push_back(e.what());
    return nullptr;
  }
  if (!CheckShape(doc, problems)) return nullptr;
  pugi::xml_node root = doc.doc.document_element();
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Deserialize(root, &doc);
  } catch (const LevelFormatError& e) {
    // Reading stops at its first format error, so this stage adds a single message, unlike the
    // checks below.
    problems.push_back(e.what());
    return nullptr;
  }
  // The caller's list may already hold problems, for example from other documents. Only growth
  // during this check refuses the level; testing for an empty list would reject a good one.
  size_t before = problems.size();
  LevelChecker(doc, hooks, problems).Check(root, *design);
  if (problems.size() != before) return nullptr;
  return design;
}

// The design is built here as well, since most checks need it, and is then dropped; only the
// messages are returned.
std::vector<std::string> CheckLevelText(const std::string& text, const std::string& source,
                                        const LevelCheckHooks& hooks) {
  std::vector<std::string> out;
  ReadCheckedLevel(text, source, hooks, out);
  return out;
}

}  // namespace chipfall
