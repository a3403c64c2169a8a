            15  Number of parameters
 8.0000000E-01   8.0000000E-02  ~~  Value, step then link for Mu (hourly catch rate) [0]
 5.0000000E-01   5.0000000E-02  ~~  Value, step then link for Proportion of party size 1 misclassified as 3 [0]
 6.0000000E-01   0.0000000E+00  ~~  Value, step then link for Proportion of party size 2 misclassified as 3 [0]
 1.5000000E+00   1.5000000E-01  ~~  Value, step then link for Sigma² (hourly catch rate variance) [0]
 0.0000000E+00   0.0000000E+00  ~~  Value, step then link for Not needed for the current model assumptions [0]
 0.0000000E+00   0.0000000E+00  ~~  Value, step then link for Not needed for the current model assumptions [0]
 3.0000000E-02   3.0000000E-03  ~~  Value, step then link for Psi [0 when parameter 11 is 1]
 2.5000000E+00   0.0000000E+00  ~~  Value, step then link for Phi [1 when parameter 11 is 1]
 0.0000000E+00   0.0000000E+00  ~~  Value, step then link for Alpha [0 when parameter 11 is 0]
 1.0000000E+00   0.0000000E+00  ~~  Value, step then link for Beta [1 when parameter 11 is 0]
 0.0000000E+00   0.0000000E+00  ~~  Value, step then link for Proportion of Dureri Success Dependent (ASD) boats [0 or 1]
 3.0000000E-01   0.0000000E+00  ~~  Value, step then link for Proportion of boats with a party of 2 [0]
 3.0000000E-01   0.0000000E+00  ~~  Value, step then link for Proportion of boats with a party of 3 [0]
-5.0000000E-01   0.0000000E+00  ~~  Value, step then link for Zeta (trip length coefficent) [0]
 0.0000000E+00   0.0000000E+00  ~~  Value, step then link for Rho (dureri skill coefficient)[0]
 1.0000000E-06  Simplex limit (+ for ABS, - for REL)
          9999  Maximum # of function calls (simplex) or iterations (Marquardt)
            10  Terminal output frequency
             0  File output frequency
  minimize.qvl  Name of output file
 1.0000000E-01  Step size reduction fraction
