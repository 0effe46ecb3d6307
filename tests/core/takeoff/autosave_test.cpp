#include "core/takeoff/autosave.h"

#include <gtest/gtest.h>

using namespace tolvara::takeoff;

namespace {
List Sample() {
    List list = NewList();
    list.project = "二号厂房";
    list.items.push_back({"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, "屋面 \"支撑\"\n第二行"});
    list.items.back().section = tolvara::sections::SectionId{tolvara::sections::Family::EqualAngle, {50, 4}, {}};
    return list;
}
}  // namespace

TEST(Autosave, KeepsTheListAndWhereItBelongs) {
    const struct {
        AutosaveMeta meta;
    } cases[] = {
        {{"", true}},
        {{"/home/张工/清单 1.tolvara", false}},
        {{"/tmp/\"quoted\"\\path.tolvara", true}},
    };
    for (const auto& c : cases) {
        const std::string bytes = WriteAutosave(Sample(), c.meta);
        const AutosaveRead read = ReadAutosave(bytes, "autosave.tolvara");
        ASSERT_TRUE(read.list) << read.error;
        EXPECT_EQ(*read.list, Sample());
        EXPECT_EQ(read.meta, c.meta);
        // Any reader of list files takes it as a list.
        EXPECT_TRUE(ReadList(bytes, "autosave.tolvara").list);
    }
}

TEST(Autosave, AListFileWithoutTheKeyIsUntitledAndModified) {
    const AutosaveRead read = ReadAutosave(WriteList(Sample()), "autosave.tolvara");
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.meta, (AutosaveMeta{"", true}));
}

TEST(Autosave, ABrokenFileIsRefusedWithTheListReadersMessage) {
    std::string bytes = WriteAutosave(Sample(), {"a", false});
    bytes.resize(bytes.size() / 2);
    const AutosaveRead read = ReadAutosave(bytes, "autosave.tolvara");
    EXPECT_FALSE(read.list);
    EXPECT_NE(read.error.find("autosave.tolvara"), std::string::npos);
}
