#pragma once
/// The Java-call facility: how the game reaches the static methods of its host's Java classes.
/// On the phone it is JNI; on the desktop a host object answers the same names; tests fake it.
#include <memory>
#include <string>
#include <variant>
#include <vector>

/// One argument of a host call: a Java int, or a Java String given as UTF-8 text.
using JavaArg = std::variant<int, std::string>;

/// A static method the facility found. Calls run on the calling thread and return when the
/// host's method has returned; an exception raised on the host's side is cleared, not examined.
class JavaStaticMethod {
public:
    virtual ~JavaStaticMethod() = default;
    /// For a method returning void.
    virtual void callVoid(const std::vector<JavaArg>& args) = 0;
    /// For a method returning int.
    virtual int callInt(const std::vector<JavaArg>& args) = 0;
    /// For a method returning boolean.
    virtual bool callBoolean(const std::vector<JavaArg>& args) = 0;
};

class JavaCallFacility {
public:
    virtual ~JavaCallFacility() = default;
    /// The static method `name` with the JNI signature `signature` (for example
    /// "(Ljava/lang/String;)V") of the class `className` ("com/tovira/Tovira"); null when the
    /// class, the name or the signature is missing. Called on the thread that will call it.
    virtual std::unique_ptr<JavaStaticMethod> findStaticMethod(const std::string& className,
                                                               const std::string& name,
                                                               const std::string& signature) = 0;
};
