// The real binary with a running guide offer and a running discount offer: each shows its entry
// on home counting down, its dialog opens from the entry, the simulated store's success lands the
// pack's coins or hints, and the entry is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The guide offer (discount1) or the discount offer (discount2) starts at level 1 for an hour.
std::string Platform(const char* kind) {
  const std::string act =
      std::string(R"({"control":{")") + kind +
      R"(":{"trigger_levels":[1],"activities":[12],"during_time":3600,)"
      R"("popup":1,"entry_pos":[1,2,3]}},"details":[{"id":12,"name":"discount"}]})";
  Json platform = {{"abTests", {{"actConfig", act}}},
                   {"pay", {{"outcome", "success"}, {"delay", 0.5}}}};
  return platform.dump();
}

Json Read(const test::QuorvelProcess& run, const std::string& name) {
  Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name;
  return doc;
}

// The dumped object at `path`, or null when it is not shown.
Json Object(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return o;
  }
  return nullptr;
}

int Int(const Json& prefs, const char* key, int fallback) {
  return prefs.contains("int") ? prefs["int"].value(key, fallback) : fallback;
}

struct OfferRun {
  const char* kind;
  const char* entry;   // under Canvas/HomePage
  const char* dialog;  // the dialog the entry opens
  const char* label;   // what the entry's card says
  const char* seededPrefs;
};

void BuyFromTheEntry(const OfferRun& offer, Json* home, Json* shown, Json* after, Json* prefs) {
  test::QuorvelProcess run;
  run.dir().WriteFile("platform.json", Platform(offer.kind));
  if (offer.seededPrefs) run.dir().WriteFile("data/prefs.json", offer.seededPrefs);
  const std::string entry = std::string("Canvas/HomePage/") + offer.entry;
  run.dir().WriteFile("offer.txt",
                      "wait 2\n"
                      "dump-tree home.json\n"
                      "tap-object " +
                          entry +
                          "/Button\n"
                          "wait 1\n"
                          "dump-tree dialog.json\n"
                          "tap-object " +
                          std::string(offer.dialog) +
                          "/View/Buy\n"
                          "wait 4\n"
                          "dump-tree after.json\n"
                          "dump-prefs prefs.json\n"
                          "quit\n");
  test::QuorvelResult r = run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1",
                                      "--platform", "platform.json", "--script", "offer.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  *home = Read(run, "home.json");
  *shown = Read(run, "dialog.json");
  *after = Read(run, "after.json");
  *prefs = Read(run, "prefs.json");
}

TEST(OffersE2e, TheGuideOfferIsBoughtFromItsFloatButtonAndItsCoinsLand) {
  const OfferRun offer{"discount1", "FloatIAPGuideButton", "IAPGuideDialogNew", "3X", nullptr};
  Json home, shown, after, prefs;
  BuyFromTheEntry(offer, &home, &shown, &after, &prefs);
  const std::string entry = std::string("Canvas/HomePage/") + offer.entry;
  ASSERT_FALSE(Object(home, entry).is_null()) << "the running offer shows its button";
  EXPECT_EQ(Object(home, entry + "/Button/Off").value("text", ""), offer.label);
  EXPECT_EQ(Object(home, entry + "/Time/Text").value("text", "").substr(0, 4), "00:5");
  EXPECT_EQ(Object(shown, "IAPGuideDialogNew/View/Coins/Count").value("text", ""), "5500");
  EXPECT_EQ(Object(shown, "IAPGuideDialogNew/View/Buy/Label").value("text", "$9.99"), "$9.99");
  EXPECT_TRUE(Object(after, entry).is_null()) << "the bought offer's button is gone";
  EXPECT_TRUE(Object(after, "IAPGuideDialogNew").is_null());
  EXPECT_EQ(Int(prefs, "usr_credit_amount", 60), 60 + 5500);
  EXPECT_EQ(Int(prefs, "usr_hint_amount", 0), 40);
  EXPECT_EQ(Int(prefs, "is_purchased", 0), 1);
}

TEST(OffersE2e, TheDiscountPackIsBoughtFromItsEntryAndItsHintsLand) {
  // A pack chosen at an earlier level's end (the stored type: hints).
  const OfferRun offer{"discount2", "IapDiscountEntry", "IAPDiscountDialog", "40%",
                       R"({"int":{"iap_discount_type":1,"is_purchased":1}})"};
  Json home, shown, after, prefs;
  BuyFromTheEntry(offer, &home, &shown, &after, &prefs);
  const std::string entry = std::string("Canvas/HomePage/") + offer.entry;
  ASSERT_FALSE(Object(home, entry).is_null()) << "the running offer shows its entry";
  EXPECT_EQ(Object(home, entry + "/Button/Off").value("text", ""), offer.label);
  EXPECT_EQ(Object(shown, "IAPDiscountDialog/View/Title").value("text", ""), "Pouch of hints");
  EXPECT_EQ(Object(shown, "IAPDiscountDialog/View/Hints/Count").value("text", ""), "60");
  EXPECT_TRUE(Object(shown, "IAPDiscountDialog/View/BigHints").is_null()) << "no big hints";
  EXPECT_TRUE(Object(after, entry).is_null()) << "the bought offer's entry is gone";
  EXPECT_TRUE(Object(after, "IAPDiscountDialog").is_null());
  EXPECT_EQ(Int(prefs, "usr_hint_amount", 0), 60);
}

}  // namespace
}  // namespace qv
