/*
 * Shows that the engine links and can create a node.
 */
#include <gtest/gtest.h>
#include "engine/scene/Node.h"
TEST(Smoke, Builds) { EXPECT_TRUE(engine::Node::create()); }
