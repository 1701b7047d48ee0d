/*
 * Builds a small open project for dialog tests: one layout and one web page, tied together in the
 * shared collections, with an HTML folder on disk. SetUp resets the shared state and then fills it
 * in order, as the layout must exist before the page can point to it. TearDown resets it again, so
 * one test's project does not reach the next. The helpers make folders and pictures and find a
 * dialog's controls by name.
 */
#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "TestImages.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// One open project with its style, in a temporary folder that holds the
// project's HTML folder and whatever pictures the test draws there.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        SetCurrentPickerFolder("");
        p.appPath = app.Path();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), "style1");
        layout.SetKey("style1");
        layout.SetCaptionName("style1 (WebPage 1)");
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        page.SetLayout(&layout);
        // The collections count from 1, so this selects the layout and the page just added.
        lal = lActivePage = 1;
        html = Folder("web/html");
        layout.SetPathHtml(html);
        layout.Ini2().SetHtmlType("normal");
        layout.Ini1().SetPcSize(29);
        layout.Ini1().SetBoardSize(29);
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        // Comes last, so that none of the settings made above counts as a change.
        layout.SetChanged(false);
    }
    void TearDown() override {
        SetCurrentPickerFolder("");
        ResetSharedState();
    }

    static Layout& Style() { return cLayouts->Item(lal); }

    // A folder under the temporary root, made when missing.
    std::string Folder(const std::string& relative) {
        std::filesystem::create_directories(app / relative);
        return app / relative;
    }
    static std::string Png(const std::string& path, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }
    static std::string Gif(const std::string& path, int width, int height) {
        testimages::WriteGif(path, width, height);
        return path;
    }

    template <class W>
    static W* Control(QWidget& dialog, const char* name) {
        // Both type and name must match. A missing control fails the test but does not stop it,
        // and null is returned.
        W* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    TestAppFolder app{true};
    ScriptedPlatform p;
    std::string html;
};
