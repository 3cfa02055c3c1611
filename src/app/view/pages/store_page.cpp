// The shop page: one row per pack under its group's heading; the button buys it.
#include "app/view/pages/store_page.h"

#include "app/view/pages/item_icon.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "meta/zelbo_store.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

// Lists the shop's sections and packs as rows and sends purchases by pack id. Draw asks ZelboStore
// for the sections each time and moves a single y down through headings and rows. Prices, whether
// a pack is enabled and the purchase itself are left to ZelboStore. The cross and the entry's back
// handler return to the previous page, not to a fixed one.
void Back() {
  if (UIAssistant::main) UIAssistant::main->ShowPreviousPage();
}

void Text(Canvas& canvas, const std::string& text, Vec2 at, float size, CanvasColor color,
          TextAlignH h, bool bold) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.alignH = h;
  style.alignV = TextAlignV::Middle;
  style.bold = bold;
  canvas.Text(text, at, style);
}

void Draw(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  f.Title(UiText("ui/store"), Palette::gold);
  f.CloseButton(Back);
  // The player's coins, under the ribbon.
  Vec2 coinAt{f.center.x - 40 * u, r.y + 78 * u};
  DrawCoin(f.canvas, coinAt, 15 * u);
  Text(f.canvas, std::to_string(f.player.coins), {coinAt.x + 24 * u, coinAt.y}, 24 * u,
       Palette::ink.WithAlpha(f.alpha), TextAlignH::Left, true);

  ZelboStore* shop = ZelboStore::main;
  // The coin count and the cross are drawn before this test, so they show even without a shop.
  if (!shop) return;
  float y = r.y + 106 * u;
  const float rowH = 54 * u, headH = 30 * u;
  float left = r.x + 28 * u, right = r.x + r.w - 28 * u;
  for (const ZelboStore::Section& section : shop->FillTheStore()) {
    Text(f.canvas, section.group->Title(), {left, y + headH / 2}, 19 * u,
         Palette::inkSoft.WithAlpha(f.alpha), TextAlignH::Left, true);
    f.canvas.FillRect({left, y + headH - 3 * u, right - left, 2 * u},
                      Palette::panelEdge.WithAlpha(f.alpha));
    y += headH;
    for (const ZelboStore::Item* item : section.items) {
      // A row needs its full 54 units above a 14-unit margin: on the 860-unit page it can start no
      // lower than 860 - 14 - 54 = 792.
      if (y + rowH > r.y + r.h - 14 * u) break;  // a catalogue longer than the page is cut
      Vec2 icon{left + 22 * u, y + rowH / 2};
      DrawItemIcon(f.canvas, item->type, icon, 38 * u, f.alpha);
      std::string description = item->Description();
      float tx = left + 52 * u;
      // A title alone sits on the row's middle line; with a description it moves up 9 units and
      // the smaller text goes 12 below the middle.
      if (description.empty()) {
        Text(f.canvas, item->Title(), {tx, y + rowH / 2}, 19 * u, Palette::ink.WithAlpha(f.alpha),
             TextAlignH::Left, true);
      } else {
        Text(f.canvas, item->Title(), {tx, y + rowH / 2 - 9 * u}, 19 * u,
             Palette::ink.WithAlpha(f.alpha), TextAlignH::Left, true);
        Text(f.canvas, description, {tx, y + rowH / 2 + 12 * u}, 12 * u,
             Palette::inkSoft.WithAlpha(f.alpha), TextAlignH::Left, false);
      }
      // Taking 14 from the row's 54 units leaves a 40-unit button with 7 free above and below.
      RectF button{right - 118 * u, y + 7 * u, 118 * u, rowH - 14 * u};
      bool coins = item->purchaseType == ZelboStore::Item::PurchaseType::SoftCurrency;
      std::string price = ZelboStore::PriceText(*item);
      if (shop->IsEnabled(*item)) {
        // The action captures a copy of the id, not the item pointer, and finds the pack again
        // when clicked. It thus does not depend on the list made for this draw, and a pack that is
        // no longer found buys nothing.
        std::string id = item->id;
        // The pack id makes each row's button distinct. Three trailing spaces push a centred coin
        // price to the left, making room for the coin.
        f.Button("buy:" + id, button, coins ? price + "   " : price,
                 coins ? Palette::green : Palette::blue, [id] {
                   if (ZelboStore::main)
                     if (const ZelboStore::Item* i = ZelboStore::main->FindItem(id))
                       ZelboStore::main->Purchase(*i);
                 });
      } else {
        // Painted by hand instead of through Button, so a disabled pack shows its price but adds
        // no hit area.
        f.canvas.FillRoundedRect(button, button.h / 2,
                                 CanvasColor::FromBytes(190, 184, 196).WithAlpha(f.alpha));
        Text(f.canvas, coins ? price + "   " : price, button.Center(), 19 * u,
             Palette::white.WithAlpha(f.alpha), TextAlignH::Center, true);
      }
      // Drawn after either kind of button, so the coin lies on top of it.
      if (coins)
        DrawCoin(f.canvas, {button.x + button.w - 26 * u, button.y + button.h / 2}, 10 * u);
      y += rowH;
    }
    y += 6 * u;
  }
}

}  // namespace

PageEntry StorePage() {
  return {"Store", {500, 860}, Draw, Back};
}

}  // namespace chipfall
