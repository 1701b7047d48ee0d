#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A temporary application folder with a small style catalogue of the test's
// own making, and a scripted platform that answers the boxes.
class StyleLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        cStyles = std::make_shared<Styles>();
    }
    void TearDown() override { ResetSharedState(); }

    std::string Resource(const std::string& file) const { return app / ("Resource/" + file); }

    // A catalogue record and, unless noFiles, its settings file and stylesheet.
    Style& AddStyle(const std::string& name, const std::string& htmlType = "normal",
                    const std::string& description = "", bool noFiles = false) {
        Style& style = cStyles->Add(name, name);
        style.SetHtmlType(htmlType);
        style.SetDescription(description);
        if (!noFiles) {
            WriteBytes(Resource(name + ".ini"), "[Settings]\r\nhtmltype=" + htmlType + "\r\n");
            WriteBytes(Resource(name + ".css"), "BODY {\r\n  color: black;\r\n}\r\n");
        }
        return style;
    }

    // A catalogue file line by line, each line ending with CR LF.
    static std::string Record(const std::string& name, const std::string& description) {
        return "LayoutName=" + name + "\r\nDescription=" + description + "\r\nsHtmlType=normal\r\n%\r\n";
    }

    static bool Writable(const std::string& path) {
        namespace fs = std::filesystem;
        return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
    }

    ScriptedPlatform p;
    TestAppFolder app{true};
};
