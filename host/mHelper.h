#pragma once

namespace littlepie {

// What the screens ask of the host, in their own words.
class mHelper {
public:
    static void MoreApps();
    static void shareImage();
};

} // namespace littlepie
