#pragma once

#include <sstream>
#include <string>
#include <vector>

// The words that start a program built beside the tests. On a cross build the program is made for
// another processor and runs under the same emulator as the tests themselves.
inline std::vector<std::string> ProgramLine(const std::string& program)
{
    std::vector<std::string> words;
    std::istringstream emulator { std::string(LK_PROGRAM_EMULATOR) };
    for (std::string word; emulator >> word;)
        words.push_back(word);
    words.push_back(program);
    return words;
}

// The same words as the start of a shell line; they come from the build, never from outside input.
inline std::string ProgramCommand(const std::string& program)
{
    std::string command;
    for (const std::string& word : ProgramLine(program))
        command += (command.empty() ? "" : " ") + word;
    return command;
}

// The game program's shell line start.
inline std::string GameCommand()
{
    return ProgramCommand(LK_GAME_BINARY);
}
