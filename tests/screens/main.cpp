#include <QCoreApplication>
#include <gtest/gtest.h>

// The windows run in child processes, which want an application object here.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
