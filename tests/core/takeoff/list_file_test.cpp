#include "core/takeoff/list_file.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/takeoff/coating.h"
#include "core/takeoff/format.h"
#include "core/takeoff/section_rows.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

using namespace tolvara::takeoff;
using nlohmann::json;

namespace {

// Doubles compared bit for bit, which == does not (0 and -0).
void ExpectSameBits(double a, double b, const std::string& what) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << what << ": " << a << " " << b;
}

void ExpectSameList(const List& a, const List& b) {
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        ExpectSameBits(a.materials[i].density, b.materials[i].density, "density");
        ExpectSameBits(a.materials[i].price, b.materials[i].price, "material price");
    }
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        ExpectSameBits(a.items[i].unit_weight, b.items[i].unit_weight, "unit_weight");
        ExpectSameBits(a.items[i].length_mm, b.items[i].length_mm, "length_mm");
        ExpectSameBits(a.items[i].pieces, b.items[i].pieces, "pieces");
        ExpectSameBits(a.items[i].price, b.items[i].price, "price");
    }
}

// The rows with the identities the program gives them as they come in: a row without
// one is found again from its text when read.
List Identified(List list) {
    for (Item& row : list.items) row.section = IdentityOfText(row.kind, row.size, row.unit_weight);
    return list;
}

List ReadOk(std::string_view bytes) {
    ReadResult r = ReadList(bytes, "a.tolvara");
    EXPECT_TRUE(r.list.has_value()) << r.error;
    EXPECT_TRUE(r.error.empty());
    return r.list.value_or(List{});
}

// A valid file of twelve rows, so that messages can name row 12.
json ValidDocument() {
    json item = {{"kind", "等边角钢"},   {"size", "50*4"},    {"standard", "GB 9787-88"},
                 {"unit_weight", 3.059}, {"length_mm", 6000}, {"pieces", 10},
                 {"material", "碳钢"},   {"price", 0},        {"note", ""}};
    json doc = {{"format", "tolvara-list"},
                {"version", 1},
                {"project", ""},
                {"materials", json::array({{{"name", "碳钢"}, {"density", 7.85}, {"price", 0}}})},
                {"items", json::array()}};
    for (int i = 0; i < 12; ++i) doc["items"].push_back(item);
    return doc;
}

// ValidDocument with two systems of a coat each: paint (环氧, the default), then fire
// protection (防火).
json CoatedDocument() {
    const json paint = {{"name", "底漆"},   {"kind", "paint"}, {"film_um", 80},
                        {"solids_pct", 70}, {"loss_pct", 30},  {"price", 40}};
    const json fire = {{"name", "厚型"}, {"kind", "fire"}, {"thickness_mm", 20},
                       {"density", 500}, {"loss_pct", 0},  {"price", 3}};
    json doc = ValidDocument();
    doc["coatings"] = json::array(
        {{{"name", "环氧"}, {"coats", json::array({paint})}}, {{"name", "防火"}, {"coats", json::array({fire})}}});
    doc["default_coating"] = "环氧";
    return doc;
}

std::string ReadError(std::string_view bytes, const ReadLimits& limits = {}) {
    const ReadResult r = ReadList(bytes, "a.tolvara", limits);
    EXPECT_FALSE(r.list.has_value());
    return r.error;
}

}  // namespace

TEST(ListFile, WritesTheDocumentedShape) {
    List list;
    list.project = "厂房";
    list.materials = {{"碳钢", 7.85, 4500}};
    list.items = {{"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, "说明 \"引号\"\n第二行\\"}};
    EXPECT_EQ(WriteList(list), R"({
  "format": "tolvara-list",
  "version": 1,
  "project": "厂房",
  "materials": [
    {
      "name": "碳钢",
      "density": 7.85,
      "price": 4500
    }
  ],
  "items": [
    {
      "kind": "等边角钢",
      "size": "50*4",
      "standard": "GB 9787-88",
      "unit_weight": 3.059,
      "length_mm": 6000,
      "pieces": 10,
      "material": "碳钢",
      "price": 4500,
      "note": "说明 \"引号\"\n第二行\\"
    }
  ]
}
)");
    EXPECT_EQ(WriteList(List{}),
              "{\n  \"format\": \"tolvara-list\",\n  \"version\": 1,\n  \"project\": \"\",\n"
              "  \"materials\": [],\n  \"items\": []\n}\n");
}

TEST(ListFile, RoundTripKeepsEveryValueExactly) {
    List list = NewList();
    list.project = "二号厂房 \"东跨\"\r\n\t𝄞";
    list.materials.push_back({"Q345B\\x", 7.850000000000001, 1e9});
    // The least density and the double just above it; the least double, a denormal, as a price.
    list.materials.push_back({std::string("nul\0in name", 11), std::nextafter(tolvara::kMinDensity, 1.0), 5e-324});
    list.materials.push_back({"轻", tolvara::kMinDensity, 4.9406564584124654e-300});
    list.items = {
        {"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, ""},
        {"钢板", "δ=10", "", 0.1 + 0.2, 1.0 / 3, 2.5, "不锈钢 304", 0.1, "引号 \" 反斜杠 \\ 换行\n制表\t控制\x01\x1f"},
        {"", "", "", 0, 1e7, 1e9, "Q345B\\x", 1e9, "=SUM(A1)"},
        {"x", "y", "z", 1e6, std::nextafter(tolvara::kMinLength, 1.0), tolvara::kMinPieces, "铝", 5e-324, "😀"},
        {"x", "y", "z", 0, tolvara::kMinLength, std::nextafter(tolvara::kMinPieces, 1.0), "铝", 123456.789e-3, ""},
        {"整数", "9007199254740993", "", 123456.789, 9007199.254740993, 999999999.9999999, "紫铜", 0, ""},
    };
    list = Identified(std::move(list));
    const std::string text = WriteList(list);
    const List back = ReadOk(text);
    ExpectSameList(list, back);
    EXPECT_EQ(WriteList(back), text);
    ExpectSameList(ReadOk(WriteList(NewList())), NewList());
}

TEST(ListFile, NegativeZeroReadsAsZero) {
    json doc = ValidDocument();
    doc["items"][0]["price"] = -0.0;
    doc["items"][0]["unit_weight"] = -0.0;
    const List list = ReadOk(doc.dump());
    ExpectSameBits(list.items[0].price, 0.0, "price");
    ExpectSameBits(list.items[0].unit_weight, 0.0, "unit_weight");
}

TEST(ListFile, WriterReplacesBrokenUtf8) {
    List list = NewList();
    list.project =
        "a\xff"
        "b\xe4\xb8";
    // A lone byte, and a sequence cut short, each become one U+FFFD.
    EXPECT_EQ(ReadOk(WriteList(list)).project,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(ListFile, AcceptsWhatAPersonMightWrite) {
    // Keys in any order, unknown keys with nested values, a byte order mark, number spellings.
    const std::string text =
        "\xEF\xBB\xBF"
        R"( {
      "items": [{"note": "", "price": 4.5e3, "material": "碳钢", "pieces": 1.0, "length_mm": 6E3,
                 "unit_weight": 3.059, "standard": "", "size": "50*4", "kind": "等边角钢",
                 "colour": {"r": [1, 2, {"deep": null}]}}],
      "materials": [{"name": "碳钢", "density": 7.85, "price": 0, "origin": "鞍钢"}],
      "comment": [[[["ignored"]]]],
      "project": "p", "version": 1.0, "format": "tolvara-list"
    })";
    const List list = ReadOk(text);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].length_mm, 6000);
    EXPECT_EQ(list.items[0].price, 4500);
    EXPECT_EQ(list.items[0].pieces, 1);
    EXPECT_EQ(list.project, "p");
    ASSERT_EQ(list.materials.size(), 1u);
}

TEST(ListFile, RefusesABadDocumentWithOneMessage) {
    const std::string f = "文件 \"a.tolvara\" ";
    const struct {
        std::function<void(json&)> change;
        std::string message;
    } cases[] = {
        {[](json& d) { d.erase("format"); }, "不是 Tolvara 清单文件"},
        {[](json& d) { d["format"] = "tolvara-lists"; }, "不是 Tolvara 清单文件"},
        {[](json& d) { d["format"] = 1; }, "不是 Tolvara 清单文件"},
        {[](json& d) { d["format"] = json::array({"tolvara-list"}); }, "不是 Tolvara 清单文件"},
        {[](json& d) { d = json::array({d}); }, "不是 Tolvara 清单文件"},
        {[](json& d) { d = "tolvara-list"; }, "不是 Tolvara 清单文件"},
        {[](json& d) { d["version"] = 2; }, "需要更新版本的 Tolvara"},
        // A newer file may have another shape: the version speaks first (the rows come before it).
        {[](json& d) {
             d["version"] = 2;
             d["items"][0]["length_mm"] = "long";
         },
         "需要更新版本的 Tolvara"},
        {[](json& d) { d["version"] = "1"; }, "的 \"version\" 不是有效的版本号"},
        {[](json& d) { d["version"] = 0; }, "的 \"version\" 不是有效的版本号"},
        {[](json& d) { d["version"] = -1; }, "的 \"version\" 不是有效的版本号"},
        {[](json& d) { d["version"] = 1.5; }, "的 \"version\" 不是有效的版本号"},
        {[](json& d) { d["version"] = json::object(); }, "的 \"version\" 不是有效的版本号"},
        {[](json& d) { d.erase("version"); }, "缺少 \"version\""},
        {[](json& d) { d["project"] = 5; }, "的 \"project\" 不是文本"},
        {[](json& d) { d.erase("project"); }, "缺少 \"project\""},
        {[](json& d) { d.erase("materials"); }, "缺少 \"materials\""},
        {[](json& d) { d.erase("items"); }, "缺少 \"items\""},
        {[](json& d) { d["items"] = json::object(); }, "的 \"items\" 不是 JSON 数组"},
        {[](json& d) { d["materials"] = "碳钢"; }, "的 \"materials\" 不是 JSON 数组"},
        {[](json& d) { d["items"][11] = 5; }, "第 12 项不是 JSON 对象"},
        {[](json& d) { d["items"][11] = json::array(); }, "第 12 项不是 JSON 对象"},
        {[](json& d) { d["items"][11]["length_mm"] = "6000"; }, "第 12 项的 \"length_mm\" 不是有效的数字"},
        {[](json& d) { d["items"][11]["length_mm"] = nullptr; }, "第 12 项的 \"length_mm\" 不是有效的数字"},
        {[](json& d) { d["items"][11]["length_mm"] = true; }, "第 12 项的 \"length_mm\" 不是有效的数字"},
        {[](json& d) { d["items"][11]["length_mm"] = json::array({6000}); }, "第 12 项的 \"length_mm\" 不是有效的数字"},
        {[](json& d) { d["items"][11]["length_mm"] = -1; }, "第 12 项的 \"length_mm\" 必须大于 0"},
        {[](json& d) { d["items"][11]["length_mm"] = 0; }, "第 12 项的 \"length_mm\" 必须大于 0"},
        {[](json& d) { d["items"][11]["length_mm"] = 1e8; }, "第 12 项的 \"length_mm\" 不能大于 10,000,000 mm"},
        {[](json& d) { d["items"][11]["pieces"] = 0; }, "第 12 项的 \"pieces\" 必须大于 0"},
        {[](json& d) { d["items"][11]["pieces"] = 2000000000u; }, "第 12 项的 \"pieces\" 不能大于 1,000,000,000"},
        {[](json& d) { d["items"][11]["unit_weight"] = -0.5; }, "第 12 项的 \"unit_weight\" 不能小于 0"},
        {[](json& d) { d["items"][11]["unit_weight"] = 1e7; }, "第 12 项的 \"unit_weight\" 不能大于 1,000,000 kg/m"},
        {[](json& d) { d["items"][11]["price"] = -1; }, "第 12 项的 \"price\" 不能小于 0"},
        {[](json& d) { d["items"][11]["price"] = 1e10; }, "第 12 项的 \"price\" 不能大于 1,000,000,000 元/t"},
        {[](json& d) { d["items"][11]["kind"] = 5; }, "第 12 项的 \"kind\" 不是文本"},
        {[](json& d) { d["items"][11]["note"] = nullptr; }, "第 12 项的 \"note\" 不是文本"},
        {[](json& d) { d["items"][11]["material"] = json::object(); }, "第 12 项的 \"material\" 不是文本"},
        {[](json& d) { d["items"][11].erase("note"); }, "第 12 项缺少 \"note\""},
        {[](json& d) { d["items"][11].erase("kind"); }, "第 12 项缺少 \"kind\""},
        {[](json& d) { d["items"][11]["material"] = "铜"; }, "第 12 项的 \"material\" \"铜\" 不在材质表中"},
        {[](json& d) { d["items"][11]["material"] = std::string(30, 'x') + std::string(20, 'y'); },
         "第 12 项的 \"material\" \"" + std::string(30, 'x') + std::string(10, 'y') + "…\" 不在材质表中"},
        {[](json& d) { d["materials"][0]["density"] = 0; }, "第 1 种材质的 \"density\" 必须大于 0"},
        {[](json& d) { d["materials"][0]["density"] = 101; }, "第 1 种材质的 \"density\" 不能大于 100 g/cm³"},
        {[](json& d) { d["materials"][0]["density"] = "7.85"; }, "第 1 种材质的 \"density\" 不是有效的数字"},
        {[](json& d) { d["materials"][0]["price"] = -5; }, "第 1 种材质的 \"price\" 不能小于 0"},
        {[](json& d) { d["materials"][0].erase("price"); }, "第 1 种材质缺少 \"price\""},
        {[](json& d) { d["materials"][0]["name"] = " "; }, "第 1 种材质的 \"name\" 不能为空"},
        {[](json& d) { d["materials"].push_back(d["materials"][0]); },
         "第 2 种材质的 \"name\" \"碳钢\" 与前面的材质重名"},
        {[](json& d) { d["materials"].push_back(1); }, "第 2 种材质不是 JSON 对象"},
        // The first problem in the file's order is the one reported.
        {[](json& d) {
             d["items"][3]["pieces"] = -2;
             d["items"][7]["kind"] = 1;
         },
         "第 4 项的 \"pieces\" 必须大于 0"},
        {[](json& d) { d["items"][11]["members"] = 1.5; }, "第 12 项的 \"members\" 必须是 1 到 9 的整数"},
        {[](json& d) { d["items"][11]["members"] = 10; }, "第 12 项的 \"members\" 不能大于 9"},
        {[](json& d) { d["items"][11]["mark"] = 7; }, "第 12 项的 \"mark\" 不是文本"},
        // Nine members of a billion pieces cannot be counted.
        {[](json& d) {
             d["items"][11]["members"] = 9;
             d["items"][11]["pieces"] = 1e9;
         },
         "第 12 项数量不能大于 1,000,000,000"},
    };
    for (const auto& c : cases) {
        json doc = ValidDocument();
        c.change(doc);
        EXPECT_EQ(ReadError(doc.dump()), f + c.message);
    }
}

// A row's mark and its members side by side are optional keys: written where the row
// has them (the mark first, members after pieces), read back; a list without them is
// written as before.
TEST(ListFile, MarksAndMembersRoundTrip) {
    List list = NewList();
    list.items = {{"热轧等边角钢", "L50*5", "GB/T 706-2016", 3.77, 3000, 6, "碳钢", 4300, "柱间支撑"},
                  {"热轧槽钢", "[20a", "GB/T 706-2016", 22.6, 4500, 3, "碳钢", 4300, ""}};
    list.items[0].mark = "ZC2";
    list.items[0].members = 2;
    list = Identified(std::move(list));
    const std::string text = WriteList(list);
    EXPECT_NE(text.find("{\n      \"mark\": \"ZC2\",\n      \"kind\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"pieces\": 6,\n      \"members\": 2,\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"mark\"", text.find("热轧槽钢")), std::string::npos) << "a row without a mark has no key";
    const List back = ReadOk(text);
    ExpectSameList(list, back);
    EXPECT_EQ(back.items[0].members, 2);
    EXPECT_NEAR(ItemWeight(back, back.items[0]), 3.77 * 3 * 6 * 2, 1e-9);
}

// The coating systems, the default and a row's own coating and section figures are
// optional keys: written where the list has them, read back exactly.
TEST(ListFile, CoatingsAndSurfacesRoundTrip) {
    List list;
    list.materials = {{"碳钢", 7.85, 0}};
    list.coatings = {{"环氧", {{"底漆", CoatKind::kPaint, 80, 70, 0, 0, 30, 40.5}}},
                     {"防火", {{"厚型", CoatKind::kFire, 0, 0, 20, 500, 10, 3}}}};
    list.default_coating = "环氧";
    list.items = {{"热轧H型钢", "HN400*200*8*13", "GB/T 11263-2024", 65.4, 6000, 2, "碳钢", 0, "", 1.56, 8337, 200, 1},
                  {"钢板", "-10*200", "按尺寸计算", 15.7, 1000, 1, "碳钢", 0, "", 0.42, 2000, 0, kNotPainted},
                  {"构件", "", "手工录入", 1, 1000, 1, "碳钢", 0, ""}};
    list = Identified(std::move(list));
    const std::string text = WriteList(list);
    EXPECT_EQ(text, R"({
  "format": "tolvara-list",
  "version": 1,
  "project": "",
  "materials": [
    {
      "name": "碳钢",
      "density": 7.85,
      "price": 0
    }
  ],
  "coatings": [
    {
      "name": "环氧",
      "coats": [
        {
          "name": "底漆",
          "kind": "paint",
          "film_um": 80,
          "solids_pct": 70,
          "loss_pct": 30,
          "price": 40.5
        }
      ]
    },
    {
      "name": "防火",
      "coats": [
        {
          "name": "厚型",
          "kind": "fire",
          "thickness_mm": 20,
          "density": 500,
          "loss_pct": 10,
          "price": 3
        }
      ]
    }
  ],
  "default_coating": "环氧",
  "items": [
    {
      "kind": "热轧H型钢",
      "size": "HN400*200*8*13",
      "standard": "GB/T 11263-2024",
      "unit_weight": 65.4,
      "length_mm": 6000,
      "pieces": 2,
      "material": "碳钢",
      "price": 0,
      "note": "",
      "surface_per_m": 1.56,
      "area_mm2": 8337,
      "top_face_mm": 200,
      "coating": "防火",
      "section": {"family": "h_beam", "dims": [400, 200, 8, 13]}
    },
    {
      "kind": "钢板",
      "size": "-10*200",
      "standard": "按尺寸计算",
      "unit_weight": 15.7,
      "length_mm": 1000,
      "pieces": 1,
      "material": "碳钢",
      "price": 0,
      "note": "",
      "surface_per_m": 0.42,
      "area_mm2": 2000,
      "coating": "",
      "section": {"family": "plate", "dims": [10, 200]}
    },
    {
      "kind": "构件",
      "size": "",
      "standard": "手工录入",
      "unit_weight": 1,
      "length_mm": 1000,
      "pieces": 1,
      "material": "碳钢",
      "price": 0,
      "note": ""
    }
  ]
}
)");
    ExpectSameList(ReadOk(text), list);
    // Keys in any order: the default before the systems it names; parsed into a json,
    // whose keys sort, a coat's kind comes after its figures.
    nlohmann::ordered_json reordered;
    reordered["default_coating"] = "环氧";
    const json parsed = json::parse(text);
    for (const auto& [key, value] : parsed.items())
        if (key != "default_coating") reordered[key] = value;
    ExpectSameList(ReadOk(reordered.dump()), list);
}

TEST(ListFile, RefusesBadCoatings) {
    const std::string f = "文件 \"a.tolvara\" ";
    const json paint = CoatedDocument()["coatings"][0]["coats"][0];
    const struct {
        std::function<void(json&)> change;
        std::string message;
    } cases[] = {
        {[](json& d) { d["coatings"] = json::object(); }, "的 \"coatings\" 不是 JSON 数组"},
        {[](json& d) { d["coatings"][1] = "防火"; }, "第 2 个涂装体系不是 JSON 对象"},
        {[](json& d) { d["coatings"][0].erase("coats"); }, "第 1 个涂装体系缺少 \"coats\""},
        {[](json& d) { d["coatings"][0]["coats"] = 1; }, "第 1 个涂装体系的 \"coats\" 不是 JSON 数组"},
        {[](json& d) { d["coatings"][0]["coats"] = json::array(); }, "第 1 个涂装体系没有涂层"},
        {[](json& d) { d["coatings"][0]["coats"][0] = 5; }, "第 1 个涂装体系第 1 层不是 JSON 对象"},
        {[](json& d) { d["coatings"][0]["name"] = ""; },
         "第 1 个涂装体系的 \"name\" \"\" 不可用：涂装体系名称不能为空"},
        {[](json& d) { d["coatings"][0]["name"] = "不涂装"; },
         "第 1 个涂装体系的 \"name\" \"不涂装\" 不可用：涂装体系不能命名为“不涂装”"},
        {[](json& d) { d["coatings"][1]["name"] = "环氧"; },
         "第 2 个涂装体系的 \"name\" \"环氧\" 与前面的涂装体系重名"},
        {[](json& d) { d["coatings"][0]["coats"][0]["kind"] = "primer"; },
         "第 1 个涂装体系第 1 层的 \"kind\" 必须是 \"paint\" 或 \"fire\""},
        {[](json& d) { d["coatings"][0]["coats"][0].erase("solids_pct"); },
         "第 1 个涂装体系第 1 层缺少 \"solids_pct\""},
        {[](json& d) { d["coatings"][1]["coats"][0].erase("density"); }, "第 2 个涂装体系第 1 层缺少 \"density\""},
        {[](json& d) { d["coatings"][0]["coats"][0]["thickness_mm"] = 2; },
         "第 1 个涂装体系第 1 层是涂料，不能有 \"thickness_mm\""},
        {[](json& d) { d["coatings"][0]["coats"][0]["film_um"] = 0; },
         "第 1 个涂装体系第 1 层的 \"film_um\" 必须大于 0"},
        {[](json& d) { d["coatings"][0]["coats"][0]["solids_pct"] = 101; },
         "第 1 个涂装体系第 1 层的 \"solids_pct\" 不能大于 100%"},
        {[](json& d) { d["coatings"][0]["coats"][0]["price"] = "40"; },
         "第 1 个涂装体系第 1 层的 \"price\" 不是有效的数字"},
        {[](json& d) { d["coatings"][0]["coats"][0]["name"] = " "; }, "第 1 个涂装体系第 1 层的 \"name\" 不能为空"},
        {[](json& d) { d["default_coating"] = "醇酸"; }, "的 \"default_coating\" \"醇酸\" 不在涂装体系中"},
        {[](json& d) { d["default_coating"] = 1; }, "的 \"default_coating\" 不是文本"},
        {[](json& d) { d["items"][11]["coating"] = "醇酸"; }, "第 12 项的 \"coating\" \"醇酸\" 不在涂装体系中"},
        {[](json& d) { d["items"][11]["coating"] = nullptr; }, "第 12 项的 \"coating\" 不是文本"},
        {[](json& d) { d["items"][11]["surface_per_m"] = -0.5; }, "第 12 项的 \"surface_per_m\" 不能小于 0"},
        {[](json& d) { d["items"][11]["surface_per_m"] = 1001; }, "第 12 项的 \"surface_per_m\" 不能大于 1,000 m²/m"},
        {[](json& d) { d["items"][11]["area_mm2"] = "389.7"; }, "第 12 项的 \"area_mm2\" 不是有效的数字"},
        {[](json& d) { d["items"][11]["top_face_mm"] = -1; }, "第 12 项的 \"top_face_mm\" 不能小于 0"},
        {[](json& d) {
             d["coatings"][0]["coats"] = json::array();
             d["coatings"][0]["coats"].push_back(json::object());
         },
         "第 1 个涂装体系第 1 层缺少 \"name\""},
    };
    for (const auto& c : cases) {
        json doc = CoatedDocument();
        EXPECT_TRUE(ReadList(doc.dump(), "a.tolvara").list.has_value());
        c.change(doc);
        EXPECT_EQ(ReadError(doc.dump()), f + c.message);
    }
    // At most kMaxCoats coats to a system.
    json doc = ValidDocument();
    doc["coatings"] = json::array({{{"name", "环氧"}, {"coats", json::array()}}});
    for (std::size_t i = 0; i <= tolvara::kMaxCoats; ++i) doc["coatings"][0]["coats"].push_back(paint);
    EXPECT_EQ(ReadError(doc.dump()), f + "第 1 个涂装体系的涂层超过 100 层");
}

// Each figure at the ends of its range is read; one beyond them is refused, named by
// its row, material or coat and its key. A figure that divides another (a film, a known
// area) stays clear of 0, so that nothing worked out from a list is infinite.
TEST(ListFile, EveryFigureHasItsRange) {
    using namespace tolvara;
    const std::string row = "第 12 项的 ", material = "第 1 种材质的 ", paint = "第 1 个涂装体系第 1 层的 ",
                      fire = "第 2 个涂装体系第 1 层的 ";
    const struct {
        const char* at;
        double value;
        std::string message;  // empty: read
    } cases[] = {
        {"/materials/0/density", kMinDensity, ""},
        {"/materials/0/density", kMaxDensity, ""},
        {"/materials/0/density", 1e-300, material + "\"density\" 不能小于 0.001 g/cm³"},
        {"/materials/0/price", kMaxPrice, ""},
        {"/materials/0/price", 1.5e9, material + "\"price\" 不能大于 1,000,000,000 元/t"},
        {"/items/11/unit_weight", 0, ""},
        {"/items/11/length_mm", kMinLength, ""},
        {"/items/11/length_mm", kMaxLength, ""},
        {"/items/11/length_mm", 5e-324, row + "\"length_mm\" 不能小于 0.001 mm"},
        {"/items/11/pieces", kMinPieces, ""},
        {"/items/11/pieces", kMaxPieces, ""},
        {"/items/11/pieces", 5e-7, row + "\"pieces\" 不能小于 0.000001"},
        {"/items/11/surface_per_m", kMaxSurfacePerMetre, ""},
        {"/items/11/area_mm2", kMinSectionArea, ""},
        {"/items/11/area_mm2", kMaxSectionArea, ""},
        {"/items/11/area_mm2", 0.001, row + "\"area_mm2\" 必须为 0 或不小于 0.01 mm²"},
        {"/items/11/area_mm2", 5e-324, row + "\"area_mm2\" 必须为 0 或不小于 0.01 mm²"},
        {"/items/11/area_mm2", 2e10, row + "\"area_mm2\" 不能大于 10,000,000,000 mm²"},
        {"/items/11/top_face_mm", kLargestDimension, ""},
        {"/items/11/top_face_mm", 100001, row + "\"top_face_mm\" 不能大于 100,000 mm"},
        {"/coatings/0/coats/0/film_um", kMinFilmThickness, ""},
        {"/coatings/0/coats/0/film_um", kMaxFilmThickness, ""},
        {"/coatings/0/coats/0/film_um", 5e-324, paint + "\"film_um\" 不能小于 1 µm"},
        {"/coatings/0/coats/0/film_um", 0.99, paint + "\"film_um\" 不能小于 1 µm"},
        {"/coatings/0/coats/0/film_um", 10001, paint + "\"film_um\" 不能大于 10,000 µm"},
        {"/coatings/0/coats/0/solids_pct", kMinSolids, ""},
        {"/coatings/0/coats/0/solids_pct", kMaxSolids, ""},
        {"/coatings/0/coats/0/solids_pct", 0.5, paint + "\"solids_pct\" 不能小于 1%"},
        {"/coatings/0/coats/0/loss_pct", kMaxLoss, ""},
        {"/coatings/0/coats/0/loss_pct", -0.5, paint + "\"loss_pct\" 不能小于 0"},
        {"/coatings/0/coats/0/loss_pct", 1001, paint + "\"loss_pct\" 不能大于 1,000%"},
        {"/coatings/0/coats/0/price", kMaxCoatPrice, ""},
        {"/coatings/0/coats/0/price", 2e6, paint + "\"price\" 不能大于 1,000,000"},
        {"/coatings/1/coats/0/thickness_mm", kMinFireThickness, ""},
        {"/coatings/1/coats/0/thickness_mm", kMaxFireThickness, ""},
        {"/coatings/1/coats/0/thickness_mm", 1e-4, fire + "\"thickness_mm\" 不能小于 0.001 mm"},
        {"/coatings/1/coats/0/thickness_mm", 1001, fire + "\"thickness_mm\" 不能大于 1,000 mm"},
        {"/coatings/1/coats/0/density", kMinFireDensity, ""},
        {"/coatings/1/coats/0/density", kMaxFireDensity, ""},
        {"/coatings/1/coats/0/density", 0.5, fire + "\"density\" 不能小于 1 kg/m³"},
        {"/coatings/1/coats/0/density", 10001, fire + "\"density\" 不能大于 10,000 kg/m³"},
    };
    for (const auto& c : cases) {
        json doc = CoatedDocument();
        doc[json::json_pointer(c.at)] = c.value;
        const ReadResult r = ReadList(doc.dump(), "a.tolvara");
        if (c.message.empty())
            EXPECT_TRUE(r.list.has_value()) << c.at << " " << c.value << ": " << r.error;
        else
            EXPECT_EQ(r.error, "文件 \"a.tolvara\" " + c.message) << c.at << " " << c.value;
    }
}

TEST(ListFile, RefusesBadBytes) {
    const std::string f = "文件 \"a.tolvara\" ";
    const std::string valid = ValidDocument().dump();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        json doc = ValidDocument();
        doc["items"][11]["pieces"] = 777;
        std::string text = doc.dump();
        text.replace(text.rfind(from), from.size(), to);
        return text;
    };
    const std::string deepArrays = "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string deepInsideUnknownKey =
        R"({"format": "tolvara-list", "version": 1, "x": )" + std::string(40, '[') + std::string(40, ']') + "}";
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", "不是有效的 JSON（第 1 行第 1 列）"},
        {"{\n  \"format\": x\n}", "不是有效的 JSON（第 2 行第 13 列）"},
        {"{\"项目\": \"\x01\"}", "不是有效的 JSON（第 1 行第 9 列）"},  // a raw control character
        {valid + " x", "不是有效的 JSON（第 1 行第 " + std::to_string(tolvara::text::CodePoints(valid) + 2) + " 列）"},
        {valid.substr(0, valid.size() - 1),
         "不是有效的 JSON（第 1 行第 " + std::to_string(tolvara::text::CodePoints(valid)) + " 列）"},
        {"{\"project\": \"\xff\"}", "不是有效的 UTF-8 文本（第 1 行）"},
        {"{\n\"project\": \"\xC0\xAF\"}", "不是有效的 UTF-8 文本（第 2 行）"},        // overlong "/"
        {"{\n\n\"project\": \"\xED\xA0\x80\"}", "不是有效的 UTF-8 文本（第 3 行）"},  // a surrogate
        {"{\"project\": \"\xF4\x90\x80\x80\"}", "不是有效的 UTF-8 文本（第 1 行）"},  // above U+10FFFF
        {"{\"project\": \"\xE4\xB8\"}", "不是有效的 UTF-8 文本（第 1 行）"},          // cut short
        {replaced("777", "1e400"), "第 12 项的 \"pieces\" 不是有效的数字"},
        {replaced("777", "-1e400"), "第 12 项的 \"pieces\" 不是有效的数字"},
        {"{\"format\": \"tolvara-list\", \"version\": 1, \"project\": \"\", \"materials\": [], \"items\": [],\n"
         "  \"x\": [1e999]}",
         "第 2 行第 13 列的数字超出范围"},  // under a key nobody reads, but nothing after it was checked
        {replaced("\"pieces\":777", "\"pieces\":7,\"pieces\":7"), "第 12 项的 \"pieces\" 重复出现"},
        {replaced("\"version\":1", "\"version\":1,\"version\":1"), "的 \"version\" 重复出现"},
        {deepArrays, "嵌套层数超过 32"},
        {deepInsideUnknownKey, "嵌套层数超过 32"},
        // "format" last: a row's problem in another kind of file is not reported.
        {R"({"items": [1], "format": "other"})", "不是 Tolvara 清单文件"},
        {R"({"items": [1], "format": "tolvara-list", "version": 1})", "第 1 项不是 JSON 对象"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.bytes), f + c.message) << c.bytes.substr(0, 80);
}

TEST(ListFile, RefusesMoreThanItsLimits) {
    const std::string f = "文件 \"a.tolvara\" ";
    const std::string text = ValidDocument().dump();
    EXPECT_EQ(ReadError(text, {.items = 11}), f + "的项数超过 11");
    EXPECT_TRUE(ReadList(text, "a.tolvara", {.items = 12}).list.has_value());
    EXPECT_EQ(ReadError(std::string((1 << 20) + 1, ' '), {.bytes = 1 << 20}), f + "大于 1 MiB，不能打开");
    EXPECT_EQ(ReadError(text, {.bytes = 100}), f + "大于 100 字节，不能打开");
    EXPECT_EQ(ReadError(text, {.depth = 2}), f + "嵌套层数超过 2");
    EXPECT_TRUE(ReadList(text, "a.tolvara", {.depth = 3}).list.has_value());
}

TEST(ListFile, TheDocumentedExampleReads) {
    std::ifstream in(TOLVARA_SOURCE_DIR "/docs/list-format.md");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = page.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find("```", start + 8);
    const List list = ReadOk(page.substr(start + 8, end - start - 8));
    EXPECT_EQ(list.project, "二号厂房");
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(FormatKg(ItemWeight(list, list.items[1])), "297.375");
    EXPECT_EQ(FormatYuan(ItemAmount(list, list.items[1])), "5,352.75");
    EXPECT_EQ(TotalsLine(ComputeTotals(list)),
              "共 2 项，12.5 件，总重 480.915 kg（0.481 t），金额 ¥ 6,178.68，表面积 11.820 m²（1 项面积未知）");

    // The second example: surfaces and coating systems, its figures as the page works them out.
    const std::size_t second = page.find("```json\n", end);
    ASSERT_NE(second, std::string::npos);
    const std::size_t secondEnd = page.find("```", second + 8);
    const List coated = ReadOk(page.substr(second + 8, secondEnd - second - 8));
    ASSERT_EQ(coated.coatings.size(), 2u);
    EXPECT_EQ(coated.default_coating, "环氧体系");
    EXPECT_EQ(coated.items[0].coating, 1);  // 钢梁防火
    EXPECT_EQ(coated.items[1].coating, kFollowsDefault);
    EXPECT_EQ(TotalsLine(ComputeTotals(coated)),
              "共 2 项，6 件，总重 1,236.800 kg（1.237 t），金额 ¥ 5,565.60，表面积 31.800 m²，涂装 ¥ 838.56");
    const std::vector<CoatingLine> lines = SummarizeCoatings(coated);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(FormatKg(lines[0].litres), "1.943");
    EXPECT_EQ(FormatYuan(lines[0].money), "77.73");
    EXPECT_EQ(FormatKg(lines[1].litres), "2.044");
    EXPECT_EQ(FormatKg(lines[2].litres), "1.635");
    EXPECT_EQ(FormatKg(lines[3].kg), "205.920");
    EXPECT_EQ(FormatYuan(lines[3].money), "617.76");
}

TEST(ListFile, KeepsHowTheSectionsAreCut) {
    List list = NewList();
    list.items.push_back({"等边角钢", "50*4", "", 3.059, 6000, 10, "碳钢", 0, ""});
    CuttingSettings settings;
    settings.stock = {{9000, 12, 310.5}, {12000, std::nullopt, std::nullopt}};
    settings.kerf_mm = 2.5;
    settings.trim_mm = 10;
    settings.groups.push_back({"等边角钢", "50*4", "碳钢", {{6000, 4, std::nullopt}}, {{2400, 3}}});
    list.cutting = settings;
    list = Identified(std::move(list));
    const std::string text = WriteList(list);
    EXPECT_NE(text.find("\n  \"cutting\": {\n    \"groups\": ["), std::string::npos) << text;
    const List back = ReadOk(text);
    ExpectSameList(list, back);
    EXPECT_EQ(WriteList(back), text);
    EXPECT_FALSE(ReadOk(WriteList(NewList())).cutting.has_value());  // none written, none read

    const std::string f = "文件 \"a.tolvara\" ";
    const struct {
        json cutting;
        std::string message;
    } cases[] = {
        {5, "的 \"cutting\" 不是 JSON 对象"},
        {json::array(), "的 \"cutting\" 不是 JSON 对象"},
        {nullptr, "的 \"cutting\" 不是 JSON 对象"},
        {{{"kerf_mm", "3"}}, "的下料设置 kerf_mm 必须是数字"},
        {{{"kerf_mm", -1}}, "的下料设置：锯缝必须在 0 到 100 mm 之间"},
        {{{"stock", json::array()}}, "的下料设置：至少要有一种定尺"},
        {{{"groups", {{{"kind", 1}}}}}, "的下料设置 groups[0].kind 必须是文字"},
    };
    for (const auto& c : cases) {
        json doc = ValidDocument();
        doc["cutting"] = c.cutting;
        EXPECT_EQ(ReadError(doc.dump()), f + c.message) << c.cutting.dump();
    }
    // A number beyond the double range, which only the text can hold (777777 is replaced
    // by 1e400), named by its place in the settings: the group's entry, the plates' sheet.
    const json angle = {{"kind", "等边角钢"}, {"size", "50*4"}, {"material", "碳钢"}};
    const auto group = [&](json stock) {
        json g = angle;
        g["stock"] = std::move(stock);
        return json{{"groups", {g}}};
    };
    const struct {
        json cutting;
        std::string message;
    } overflows[] = {
        {{{"kerf_mm", 777777}}, "的下料设置 kerf_mm 不是有效的数字"},
        {group({{{"length_mm", 6000}}, {{"length_mm", 777777}}}),
         "的下料设置 groups[0].stock[1].length_mm 不是有效的数字"},
        {group({{{"length_mm", 6000}, {"on_hand", 777777}}}), "的下料设置 groups[0].stock[0].on_hand 不是有效的数字"},
        {{{"plates", {{"sheets", {{{"width_mm", 1500}, {"length_mm", 777777}}}}}}},
         "的下料设置 plates.sheets[0].length_mm 不是有效的数字"},
        {{{"unknown", {{"deep", {1, 777777}}}}}, "的下料设置 unknown.deep[1] 不是有效的数字"},
    };
    for (const auto& c : overflows) {
        json doc = ValidDocument();
        doc["cutting"] = c.cutting;
        std::string text = doc.dump();
        text.replace(text.find("777777"), 6, "1e400");
        EXPECT_EQ(ReadError(text), f + c.message) << c.cutting.dump();
    }
    // Within the double range but not the settings': the entry of the group's stock.
    const struct {
        json cutting;
        std::string message;
    } beyond[] = {
        {group({{{"length_mm", 6000}}, {{"length_mm", 1e6}}}),
         "的下料设置：等边角钢 50*4 碳钢：第 2 个定尺的长度必须在 0.1 mm 到 100000 mm 之间"},
        {group({{{"length_mm", 6000}, {"on_hand", 1e30}}}), "的下料设置 groups[0].stock[0].on_hand 太大"},
        {{{"stock", {{{"length_mm", 1e-9}}}}}, "的下料设置：第 1 个定尺的长度必须在 0.1 mm 到 100000 mm 之间"},
        // Above 0 but printed as a row of zeros.
        {{{"kerf_mm", 1e-300}}, "的下料设置：锯缝必须为 0 或不小于 0.001 mm"},
        {{{"stock", {{{"length_mm", 6000}, {"price", 5e-324}}}}},
         "的下料设置：定尺 6000 mm 的单价必须为 0 或不小于 0.01 元/根"},
        {{{"plates", {{"margin_mm", 1e-9}}}}, "的下料设置：板边留边必须为 0 或不小于 0.001 mm"},
        {json::parse(R"({"plates": {"groups": [{"kind": "钢板", "thickness_mm": 12, "material": "碳钢", "offcuts": [
             {"width_mm": 1200, "length_mm": 2600, "count": 1}, {"width_mm": 0.5, "length_mm": 2600, "count": 1}]}]}})"),
         "的下料设置：钢板 δ12 碳钢：第 2 个余料板的宽度和长度必须在 1 mm 到 30000 mm 之间"},
    };
    for (const auto& c : beyond) {
        json doc = ValidDocument();
        doc["cutting"] = c.cutting;
        EXPECT_EQ(ReadError(doc.dump()), f + c.message) << c.cutting.dump();
    }

    json doc = ValidDocument();
    doc["cutting"] = {{"kerf_mm", 2}, {"unknown", {{"deep", json::array({1, {{"x", nullptr}}})}}}};
    EXPECT_EQ(ReadOk(doc.dump()).cutting->kerf_mm, 2);
    const std::string twice = doc.dump();
    EXPECT_EQ(ReadError(twice.substr(0, twice.size() - 1) + ",\"cutting\":{}}"), f + "的 \"cutting\" 重复出现");
}

// A row's section is written with it and read back as it was, its word included.
TEST(ListFile, RowsKeepTheirSection) {
    List list = NewList();
    list.items = {{"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 0, ""},
                  {"钢筋", "HRB400Φ20", "GB/T 1499.2-2018", 2.47, 9000, 100, "碳钢", 0, ""},
                  {"扁豆形花纹板", " 3.0mm *1250mm", "", 30.5, 2000, 1, "碳钢", 0, ""},
                  {"构件", "支架", "手工录入", 12, 1000, 1, "碳钢", 0, ""}};
    list = Identified(std::move(list));
    const std::string text = WriteList(list);
    for (const char* line : {R"("section": {"family": "equal_angle", "dims": [50, 4]})",
                             R"("section": {"family": "rebar", "dims": [20], "grade": "HRB400"})",
                             R"("section": {"family": "checkered_plate", "dims": [3, 1250], "pattern": "扁豆形"})"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("\"section\"", text.find("支架")), std::string::npos);  // none known, none written
    const List back = ReadOk(text);
    ExpectSameList(list, back);
    EXPECT_EQ(WriteList(back), text);
}

TEST(ListFile, RefusesABadSection) {
    const std::string f = "文件 \"a.tolvara\" 第 12 项";
    const json angle = {{"family", "equal_angle"}, {"dims", {50, 4}}};
    const auto with = [&](const char* key, json value) {
        json s = angle;
        s[key] = std::move(value);
        return s;
    };
    const struct {
        json section;
        std::string message;
    } cases[] = {
        {5, "的 \"section\" 不是 JSON 对象"},
        {json::array({angle}), "的 \"section\" 不是 JSON 对象"},
        {nullptr, "的 \"section\" 不是 JSON 对象"},
        {json::object(), "的 \"section\" 缺少 \"family\""},
        {{{"family", "equal_angle"}}, "的 \"section\" 缺少 \"dims\""},
        {with("family", 5), "的 \"section.family\" 不是文本"},
        {with("dims", "50*4"), "的 \"section.dims\" 不是 JSON 数组"},
        {with("dims", {{"b", 50}}), "的 \"section.dims\" 不是 JSON 数组"},
        {with("dims", {50, "4"}), "的 \"section.dims\" 第 2 个数不是有效的数字"},
        {with("dims", {50, {4}}), "的 \"section.dims\" 第 2 个数不是有效的数字"},
        {with("dims", {50, nullptr}), "的 \"section.dims\" 第 2 个数不是有效的数字"},
        {with("dims", {50, -4}), "的 \"section.dims\" 第 2 个数必须大于 0"},
        {with("dims", {0, 4}), "的 \"section.dims\" 第 1 个数必须大于 0"},
        {with("dims", {1e6, 4}), "的 \"section.dims\" 第 1 个数不能大于 100,000 mm"},
        {with("dims", {50, 4, 4}), "的 \"section.dims\" 须有 2 个数（\"equal_angle\"），而不是 3 个"},
        {with("dims", json::array()), "的 \"section.dims\" 须有 2 个数（\"equal_angle\"），而不是 0 个"},
        {with("grade", 400), "的 \"section.grade\" 不是文本"},
        {with("pattern", json::array()), "的 \"section.pattern\" 不是文本"},
        // Checked before its family is known: a newer program writes numbers too.
        {{{"family", "z_section"}, {"dims", {-1}}}, "的 \"section.dims\" 第 1 个数必须大于 0"},
    };
    for (const auto& c : cases) {
        json doc = ValidDocument();
        doc["items"][11]["section"] = c.section;
        EXPECT_EQ(ReadError(doc.dump()), f + c.message) << c.section.dump();
    }
    // A key met twice is refused, as everywhere in the file.
    json doc = ValidDocument();
    doc["items"][11]["section"] = angle;
    std::string text = doc.dump();
    text.replace(text.find("\"dims\":[50,4]"), 13, "\"dims\":[50,4],\"dims\":[50,4]");
    EXPECT_EQ(ReadError(text), f + "的 \"section.dims\" 重复出现");
}

// A section this version does not name (a newer program's family, a size of a newer
// table, a word of another family) is set aside, and the row found from its text;
// keys inside it that this version does not read are skipped.
TEST(ListFile, ASectionItDoesNotKnowIsFoundAgainFromTheText) {
    const json sections[] = {
        {{"family", "z_section"}, {"dims", {200, 70, 20, 2.5, 1}}},
        {{"family", "equal_angle"}, {"dims", {51, 4}}},
        {{"family", "plate"}, {"dims", {4, 50}}, {"grade", "HRB400"}},
        {{"family", "equal_angle"}, {"dims", {50, 4}}, {"edition", 2030}, {"rows", {{{"a", 1}}}}},
    };
    for (const json& section : sections) {
        json doc = ValidDocument();
        doc["items"][11]["section"] = section;
        const List list = ReadOk(doc.dump());
        ASSERT_TRUE(list.items[11].section) << section.dump();
        EXPECT_EQ(tolvara::sections::KeyText(*list.items[11].section), "equal_angle:50*4") << section.dump();
    }
}

// Every file saved before rows named their section: each row finds it from its text
// and takes its faces where it has none; 汇总 then has one line per section, named as
// today's tables name it, and the rows it cannot place by their text.
TEST(ListFile, AnOlderFileGainsItsSectionsAndTheirAreas) {
    json doc = ValidDocument();
    const auto row = [](const char* kind, const char* size, double weight, double pieces) {
        return json{{"kind", kind},          {"size", size},      {"standard", ""},
                    {"unit_weight", weight}, {"length_mm", 6000}, {"pieces", pieces},
                    {"material", "碳钢"},    {"price", 0},        {"note", ""}};
    };
    doc["items"] = {row("热轧H型钢", "HN400*200*8*13", 66, 2),    // as quick entry wrote it, at the 2017 weight
                    row("冷弯方管", "□100*4", 11.73, 8),          //
                    row("等边角钢", "50*4", 3.059, 10),           // the calculator's
                    row("热轧等边角钢", "L50*4", 3.06, 3),        // typed
                    row("构件", "支架", 12, 1),                   // by hand
                    row("轻型槽钢 20#", "200*76*5.2", 18.4, 1)};  // no table of today gives its flange
    doc["items"][2]["surface_per_m"] = 0.2;                       // a figure of its own stays
    const List list = ReadOk(doc.dump());

    const auto tube = tolvara::sections::SectionFor({tolvara::sections::Family::SquareTube, {100, 4}, {}});
    ASSERT_TRUE(tube);
    const struct {
        const char* key;
        double surface, area, top;
    } expected[] = {
        {"h_beam:400*200*8*13", 1.56, 8337, 200},
        {"square_tube:100*4", tube->surfacePerMetre, tube->area, 100},
        {"equal_angle:50*4", 0.2, 389.7, 0},
        {"equal_angle:50*4", 0.197, 389.7, 0},
        {nullptr, 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    ASSERT_EQ(list.items.size(), std::size(expected));
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        SCOPED_TRACE(i);
        const Item& item = list.items[i];
        EXPECT_EQ(item.section ? tolvara::sections::KeyText(*item.section) : "",
                  expected[i].key ? expected[i].key : "");
        EXPECT_DOUBLE_EQ(item.surface_per_m, expected[i].surface);
        EXPECT_DOUBLE_EQ(item.area_mm2, expected[i].area);
        EXPECT_DOUBLE_EQ(item.top_face_mm, expected[i].top);
    }

    const std::vector<SummaryRow> summary = Summarize(list);
    std::vector<std::string> lines;
    for (const SummaryRow& s : summary)
        lines.push_back(s.kind + " " + s.size + " " + FormatCount(s.pieces) + (s.section ? "" : " ?"));
    // In the order a take-off lists sections: H, angles, hollow sections, then the unknown.
    EXPECT_EQ(lines, (std::vector<std::string>{"热轧H型钢 HN400*200*8*13 2", "热轧等边角钢 L50*4 13",
                                               "冷弯方管 □100*4 8", "构件 支架 1 ?", "轻型槽钢 20# 200*76*5.2 1 ?"}));
    EXPECT_EQ(UnidentifiedRows(list), 2u);
}
