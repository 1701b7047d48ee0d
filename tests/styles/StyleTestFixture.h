#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, the process can open no further file, so that reading a
// file that exists fails even for a user who may read everything.
class NoFreeFileHandles {
public:
    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int next = open("/dev/null", O_RDONLY);   // the lowest free handle
        close(next);
        rlimit tight = saved_;
        tight.rlim_cur = static_cast<rlim_t>(next);
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~NoFreeFileHandles() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

// A test with an application folder (bare, or a copy of the shipped data), a
// scripted platform and the shared collections, into which Open() puts a
// catalogue record, its layout and a project, and makes them current.
class StyleTest : public ::testing::Test {
protected:
    explicit StyleTest(bool shippedData = false) : app(!shippedData) {}

    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        cStyles = std::make_shared<Styles>();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
    }
    void TearDown() override { ResetSharedState(); }

    Layout& Open(const std::string& key, const std::string& htmlType = "normal") {
        if (!cStyles->Contains(key)) cStyles->Add(key, key).SetHtmlType(htmlType);
        Layout& layout = cLayouts->Add(key);
        lal = cLayouts->Count();
        WebPage& page = cWebPages->Add("WebPage " + std::to_string(lal), "WebPage " + std::to_string(lal));
        lActivePage = cWebPages->Count();
        page.SetLayout(&layout);
        layout.Ini2().SetHtmlType(htmlType);
        layout.SetStyleSheetName(key + ".css");
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        WriteBytes(app / (key + ".css"), "BODY {}\r\n");
        layout.SetCssToRead(app / (key + ".css"));
        return layout;
    }

    std::string Resource(const std::string& name) const { return app / ("Resource/" + name); }

    static bool IsReadOnly(const std::string& path) {
        struct stat st{};
        return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
    }

    ScriptedPlatform p;
    TestAppFolder app;
};
