#pragma once
// Style files for the style editor's tests: A.STL holds the style in use,
// "Default", and B.STL another, "Other", both as the editor writes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bibliography/StyleFiles.h"
#include "bibliography/forms/Bib_Edit.h"
#include "forms/FormLoading.h"
#include "store/StyleRecord.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {

inline std::string StyleBytes(const Style& s) {
    return EncodeStyleRecord(s[0]) + EncodeStyleRecord(s[1]) + EncodeStyleRecord(s[2]);
}
inline Style DecodeStyle(std::string bytes) {
    bytes.resize(3 * 424);  // a missing file reads as blank records
    return {DecodeStyleRecord(bytes.substr(0, 424)), DecodeStyleRecord(bytes.substr(424, 424)),
            DecodeStyleRecord(bytes.substr(848, 424))};
}

// The built-in style as the editor writes it back: included groups -1.
inline Style EditorStyle(const std::string& name) {
    Style s;
    SetBuiltinStyle(s);
    for (StyleRecord& r : s) {
        r.Name = name;
        for (StyleFieldFormat* g : {&r.Author, &r.Year, &r.Month, &r.Title, &r.BTitle, &r.JTitle,
                                    &r.Vol, &r.Pages, &r.Publish, &r.City, &r.Eds})
            g->Include = g->Include ? -1 : 0;
        r.Number.Include = r.Number.Include ? -1 : 0;
    }
    return s;
}

inline CheckBox* Check(Form& f, const char* name) {
    CheckBox* box = f.findControl<CheckBox>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
}
inline TextBox* Box(Form& f, const char* name) {
    TextBox* box = f.findControl<TextBox>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// A.STL holds the style in use, "Default"; B.STL holds "Other".
struct StyleEditor : ::testing::Test {
    TestProgram t;
    Program& p = t.program;
    Style defaults = EditorStyle("Default");
    Style other = EditorStyle("Other");
    StyleEditor() {
        defaults[0].DoubleSpace = -1;
        defaults[1].City.Prefix = "in";
        other[0].Indent = 0;
        other[0].Author.Punct = ";";
        other[2].Eds.Italic = 1;
        WriteWholeFile(t.file("A.STL"), StyleBytes(defaults));
        WriteWholeFile(t.file("B.STL"), StyleBytes(other));
        p.CurrentStyle = defaults;
        p.settings.CurrentStyleName = "Default";
    }
    Style fileStyle(const std::string& name) { return DecodeStyle(ReadWholeFile(t.file(name))); }
    template <class F>
    void edit(F handler) {
        bool shown = false;
        t.platform.onModal("Bib_Edit", [&](Bib_Edit& f) {
            shown = true;
            handler(f);
        });
        ShowStyleEditor(p);
        ASSERT_TRUE(shown);
        EXPECT_EQ(LoadedForm(p, "Bib_Edit"), nullptr);
    }
    static std::vector<std::string> items(Bib_Edit& f) {
        std::vector<std::string> list;
        for (int i = 0; i < f.StyleList->listCount(); ++i) list.push_back(f.StyleList->list(i));
        return list;
    }
};

}  // namespace vellumo
