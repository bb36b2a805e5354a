/*
 * Carries amounts, page names, shop items and callbacks from the opener to the dialog; the
 * constructors store their arguments and run no callback. Strings and callbacks are taken by value
 * and moved into the fields, so the record keeps its own copy. Shop items and wallpaper info are
 * held through shared pointers, so opener and dialog see the same object. Callbacks may be empty
 * and need a test before they are called.
 */
#pragma once
// Context records of the economy dialogs: shop, offers, banks, daily bonus, membership, rewards
// and wallpapers.
#include <memory>
#include <string>
#include <utility>

#include "services/server/entry_scene.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_context_base.h"
#include "ui/records/wall_paper_info.h"

namespace qv {

// Which purchase the shop is opened for.
enum class ShopLinkType { BuyHammer = 0, BuyHint = 1, BuyDisco = 2, BuySkip = 3, Null = 4 };

class DailyBounsDialogContext : public DialogContextBase {
 public:
  // Inside the initialisers std::move(closeCallback) names the parameter, which hides the field of
  // the same name.
  DailyBounsDialogContext(std::string from, DialogAction closeCallback)
      : From(std::move(from)), closeCallback(std::move(closeCallback)) {}
  std::string From;
  DialogAction closeCallback;
};

class ElephantBankDialogContext : public DialogContextBase {
 public:
  // The two flags are adjacent bools, so swapping them at a call site compiles without complaint.
  ElephantBankDialogContext(int pageId, bool isCrossModeLevel, bool isUseTempLevelProgress)
      : PageId(pageId),
        IsCrossModeLevel(isCrossModeLevel),
        IsUseTempLevelProgress(isUseTempLevelProgress) {}
  int PageId = 0;
  bool IsCrossModeLevel = false;
  bool IsUseTempLevelProgress = false;
};

// The items a gift grants, in this order.
struct GiftPropCount {
  // GiftPropDialogContext fills this struct by position, so reordering the fields would mix up the
  // counts: arguments 1, 2, 3 become one bomb, two big hints and three hints.
  int AddBombCount = 0;
  int AddBigHintCount = 0;
  int AddHintCount = 0;
};

class GiftPropDialogContext : public DialogContextBase {
 public:
  GiftPropDialogContext(int bombCount, int bigHintCount, int hintCount, DialogAction callback)
      : Gift{bombCount, bigHintCount, hintCount}, Callback(std::move(callback)) {}
  GiftPropCount Gift;
  DialogAction Callback;
};

class IAPDiscountDialogContext : public DialogContextBase {
 public:
  IAPDiscountDialogContext(EntryScene scenes, std::shared_ptr<ShopItem> payableUnit, bool isGuide,
                           std::string page)
      : Scenes(scenes),
        PayableUnit(std::move(payableUnit)),
        IsGuide(isGuide),
        Page(std::move(page)) {}
  EntryScene Scenes = EntryScene::HomeNew;
  std::shared_ptr<ShopItem> PayableUnit;
  bool IsGuide = false;
  std::string Page;
};

class IAPGuideDialogContext : public DialogContextBase {
 public:
  IAPGuideDialogContext(EntryScene scenes, std::shared_ptr<ShopItem> payableUnit, bool isGuide,
                        std::string page)
      : Scenes(scenes),
        PayableUnit(std::move(payableUnit)),
        IsGuide(isGuide),
        Page(std::move(page)) {}
  EntryScene Scenes = EntryScene::HomeNew;
  std::shared_ptr<ShopItem> PayableUnit;
  bool IsGuide = false;
  std::string Page;
  // Not a constructor argument: it stays empty unless the opener assigns it after building the
  // record.
  DialogAction closeCallback;
};

class LackCoinsDialogContext : public DialogContextBase {
 public:
  DialogAction ShopAction;
  DialogAction CloseAction;
};

class PigBankDialogContext : public DialogContextBase {
 public:
  // Leaves CloseCallback and Page empty and AutoPopup false.
  explicit PigBankDialogContext(int pageId) : PageId(pageId) {}
  PigBankDialogContext(int pageId, DialogAction closeCallback, bool autoPopup, std::string page)
      : PageId(pageId),
        CloseCallback(std::move(closeCallback)),
        AutoPopup(autoPopup),
        Page(std::move(page)) {}
  int PageId = 0;
  DialogAction CloseCallback;
  bool AutoPopup = false;
  std::string Page;
};

class RewardCoinsDialogContext : public DialogContextBase {
 public:
  RewardCoinsDialogContext(int coins, DialogAction addCoinCallback)
      : Coins(coins), AddCoinCallback(std::move(addCoinCallback)) {}
  int Coins = 0;
  DialogAction AddCoinCallback;
};

// The shop opens from many places; each constructor fills what its caller knows and leaves the
// rest at the defaults below.
class ShopDialogContext : public DialogContextBase {
 public:
  // ShopLinkType does not convert to int, so the first argument already separates the link
  // constructors from the page ones. PageId stays 0 and ActionId 1 here.
  ShopDialogContext(ShopLinkType linkShopType, DialogAction closeAction)
      : LinkShopType(linkShopType), CloseAction(std::move(closeAction)) {}
  ShopDialogContext(int pageId, int actionId, std::string logName)
      : LogName(std::move(logName)), PageId(pageId), ActionId(actionId) {}
  ShopDialogContext(ShopLinkType linkShopType, std::string logName, bool isAllExpand)
      : LinkShopType(linkShopType), LogName(std::move(logName)), IsAllExpand(isAllExpand) {}
  // Action comes before page here, the reverse of the three-argument forms. (2, 5, name) gives
  // PageId 2 and ActionId 5, but (2, 5, name, 100) gives ActionId 2, PageId 5 and NeedCoins 100.
  ShopDialogContext(int actionId, int pageId, std::string logName, int needCoins)
      : LogName(std::move(logName)), NeedCoins(needCoins), PageId(pageId), ActionId(actionId) {}
  // Told apart from the log name form only by the third argument's type; a bare nullptr fits both
  // std::string and std::function and is ambiguous.
  ShopDialogContext(int pageId, int actionId, DialogAction closeAction)
      : PageId(pageId), ActionId(actionId), CloseAction(std::move(closeAction)) {}

  // The page constructors leave this at BuyHammer, not Null, so the value alone does not show that
  // a link was asked for.
  ShopLinkType LinkShopType = ShopLinkType::BuyHammer;
  std::string LogName;
  bool IsAllExpand = false;
  int NeedCoins = 0;
  int PageId = 0;
  int ActionId = 1;
  DialogAction CloseAction;
};

class ShopFreeCoinsDialogContext : public DialogContextBase {
 public:
  explicit ShopFreeCoinsDialogContext(DialogAction closeAction)
      : CloseAction(std::move(closeAction)) {}
  DialogAction CloseAction;
};

class VIPDailyRewardDialogContext : public DialogContextBase {
 public:
  VIPDailyRewardDialogContext(int coins, int hints) : Coins(coins), Hints(hints) {}
  int Coins = 0;
  int Hints = 0;
};

class VIPDialogContext : public DialogContextBase {
 public:
  VIPDialogContext(std::string from, DialogAction callback)
      : Callback(std::move(callback)), From(std::move(from)) {}
  // Declared first and so initialised first, although the constructor takes it second.
  DialogAction Callback;
  std::string From;
};

class WallPaperCollectedDialogContext : public DialogContextBase {
 public:
  WallPaperCollectedDialogContext(std::shared_ptr<qv::WallPaperInfo> info,
                                  DialogAction selectCallback)
      : WallPaperInfo(std::move(info)), SelectCallback(std::move(selectCallback)) {}
  // Qualified because the field hides the type of the same name within the class.
  std::shared_ptr<qv::WallPaperInfo> WallPaperInfo;
  DialogAction SelectCallback;
};

class WallPaperIntroduceDialogContext : public DialogContextBase {
 public:
  explicit WallPaperIntroduceDialogContext(int chipCount) : chipCount(chipCount) {}
  int chipCount = 0;
};

}  // namespace qv
