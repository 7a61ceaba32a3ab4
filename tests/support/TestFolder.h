#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

// A fresh, empty folder of the running test's own under the system's temporary folder, removed with
// everything in it afterwards. Named by its purpose, the test and the process, so that parallel runs
// from several build folders never share one.
class TestFolder {
public:
    explicit TestFolder(std::string_view purpose)
    {
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "lk-" + std::string(purpose) + "-" + test->test_suite_name() + "-" + test->name()
            + "-" + std::to_string(::getpid());
        // Parameterised tests have slashes in their names.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    operator const std::filesystem::path&() const { return path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const
    {
        return path / name;
    }

private:
    std::filesystem::path path;
};
