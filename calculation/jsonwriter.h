#pragma once
// A small JSON writer for the JSON writer of a result: objects, arrays,
// strings, numbers, booleans and null, written as they come. The members of
// the outermost object stand on lines of their own; everything inside them
// stays on its member's line.
//
// Numbers are the shortest text that reads back to the same double
// (std::to_chars), "-0" for a negative zero, and null for NaN and the
// infinities, which JSON cannot write.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the object being written.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);  // UTF-8
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // A number, or null where there is none to give.
    JsonWriter& NumberOrNull(bool present, double value) { return present ? Number(value) : Null(); }

    // The text of a number as Number writes it ("null" when not finite).
    static std::string NumberText(double value);

private:
    struct Level {
        bool object;
        int members = 0;
    };
    void BeforeValue();
    void Close(char bracket);

    std::ostream& out;
    std::vector<Level> levels;
    bool afterKey = false;
};
