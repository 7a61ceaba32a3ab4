#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class StoreTestFolder {
public:
    StoreTestFolder()
    {
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("lk-store-") + test->test_suite_name() + "-" + test->name() + "-"
            + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~StoreTestFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    StoreTestFolder(const StoreTestFolder&) = delete;
    StoreTestFolder& operator=(const StoreTestFolder&) = delete;

    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path / name; }
    [[nodiscard]] const std::filesystem::path& Path() const { return path; }

    static std::string ReadBytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path path;
};
