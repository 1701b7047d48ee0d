#pragma once

#include <string>
#include <vector>

// The Link dialog's behaviour: its fields, the address of a browsed file
// relative to the project's HTML folder, the help texts and the link text.
struct LinkFields {
    std::string description;
    std::string address = "http://";
    std::string destination;
};

class LinkRules {
public:
    static const std::vector<std::string>& Destinations();

    enum class Help { Description, Address, Destination };
    static std::string HelpText(Help which);

    // A file chosen by Browse: the address becomes its URL relative to the
    // active project's HTML folder, and an empty description takes the same.
    // A file whose name holds a blank changes nothing.
    static void Browsed(LinkFields& fields, const std::string& chosen);

    // <A HREF="address" TARGET="destination">description</A>; no TARGET
    // for an empty destination. Nothing is checked or escaped.
    static std::string LinkText(const LinkFields& fields);
};
