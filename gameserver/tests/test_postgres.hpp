#pragma once

#include <string>

namespace gameserver {

// A uniquely named, empty schema, so parallel tests share the cluster but no tables.
std::string create_test_schema(const std::string& url);
void drop_test_schema(const std::string& url, const std::string& schema);

}  // namespace gameserver
